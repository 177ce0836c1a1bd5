/*
 * Fits a drawing's visible part into a square: with a side of 20, a 100 x 50 crop scales by 0.2 to
 * 20 x 10 and lies 5 pixels down.
 */
#include "tools/levels/item_picture.h"

#include <algorithm>

namespace piecewise::levels {

Image ItemPicture(const Image& drawing, int side) {
  if (side < 1 || drawing.empty()) return Image(std::max(side, 0), std::max(side, 0));
  const PixelRect box = drawing.OpaqueBounds();
  const Image cut = box.empty() ? drawing : drawing.Crop(box);
  const float scale =
      std::min(static_cast<float>(side) / cut.width(), static_cast<float>(side) / cut.height());
  // A very thin drawing would otherwise round down to no pixels at all.
  const int w = std::max(1, static_cast<int>(cut.width() * scale));
  const int h = std::max(1, static_cast<int>(cut.height() * scale));
  const Image small = cut.Resized(w, h);
  Image out(side, side);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at((side - w) / 2 + x, (side - h) / 2 + y) = small.at(x, y);
  return out;
}

}  // namespace piecewise::levels
