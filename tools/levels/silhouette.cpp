/*
 * Repaints a sprite in one colour, keeping its shape in the alpha.
 */
#include "tools/levels/silhouette.h"

namespace piecewise::levels {

Image Silhouette(const Image& sprite, Rgba colour) {
  Image out(sprite.width(), sprite.height());
  for (int y = 0; y < sprite.height(); ++y)
    for (int x = 0; x < sprite.width(); ++x) {
      // Adding 127 rounds to nearest: alpha 100 under colour alpha 128 is 12800, giving 50.
      const int a = sprite.at(x, y).a * colour.a;
      out.at(x, y) = {colour.r, colour.g, colour.b, static_cast<std::uint8_t>((a + 127) / 255)};
    }
  return out;
}

}  // namespace piecewise::levels
