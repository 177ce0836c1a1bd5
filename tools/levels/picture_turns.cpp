/*
 * Turns a picture by quarter turns and measures whether the turn can be seen. CompareTurns asks
 * TurnDifference about each of the three turns, and that compares the picture with its Turned copy
 * pixel by pixel.
 */
#include "tools/levels/picture_turns.h"

#include <cstdlib>

namespace piecewise::levels {

Image Turned(const Image& picture, int quarterTurns) {
  // C++ keeps the sign of a remainder, so 4 is added and taken off again: -1 becomes 3 and 5
  // becomes 1.
  const int q = ((quarterTurns % 4) + 4) % 4;
  const int w = picture.width(), h = picture.height();
  if (q == 0) return picture;
  Image out = q == 2 ? Image(w, h) : Image(h, w);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows run down: a counter-clockwise quarter turn sends the top-right corner to the
      // top-left.
      const Rgba p = picture.at(x, y);
      if (q == 1)
        out.at(y, w - 1 - x) = p;
      else if (q == 2)
        out.at(w - 1 - x, h - 1 - y) = p;
      else
        out.at(h - 1 - y, x) = p;
    }
  return out;
}

double TurnDifference(const Image& picture, int quarterTurns) {
  const Image turned = Turned(picture, quarterTurns);
  // The loop below reads both pictures at the same x and y, so their sizes must agree first.
  if (turned.width() != picture.width() || turned.height() != picture.height()) return 255;
  if (picture.empty()) return 0;
  double sum = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const Rgba a = picture.at(x, y), b = turned.at(x, y);
      // Premultiplied, so that the colour of a clear pixel does not count.
      auto channel = [](int c, int alpha) { return c * alpha / 255.0; };
      sum += std::abs(channel(a.r, a.a) - channel(b.r, b.a)) +
             std::abs(channel(a.g, a.a) - channel(b.g, b.a)) +
             std::abs(channel(a.b, a.a) - channel(b.b, b.a)) + std::abs(a.a - b.a);
    }
  // Three colours and the alpha were summed for each pixel, hence the 4.
  return sum / (4.0 * picture.width() * picture.height());
}

TurnLooks CompareTurns(const Image& picture, double threshold) {
  TurnLooks looks;
  // A difference equal to the threshold counts as visible.
  for (int q = 1; q <= 3; ++q) looks.visible[q - 1] = TurnDifference(picture, q) >= threshold;
  return looks;
}

}  // namespace piecewise::levels
