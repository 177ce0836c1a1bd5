/*
 * Scales the solid part of a picture to the size it is drawn at and turns a too small result into
 * a message for the level's author.
 */
#include "tools/levels/column_sort/item_size.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/play_area.h"

namespace piecewise::levels {

int ShownSmallerSide(const Image& picture, engine::Vec2 size) {
  const PixelRect box = picture.OpaqueBounds();
  // A picture with nothing solid counts as 0 pixels, which also keeps the divisions below from a
  // zero width or height.
  if (box.empty() || picture.width() < 1 || picture.height() < 1) return 0;
  const float w =
      static_cast<float>(box.w) * size.x * kPixelsPerUnit / static_cast<float>(picture.width());
  const float h =
      static_cast<float>(box.h) * size.y * kPixelsPerUnit / static_cast<float>(picture.height());
  // Rounded to the nearest pixel before the limit is tested: 99.5 becomes 100 and passes, 99.4
  // becomes 99 and is refused.
  return static_cast<int>(std::lround(std::min(w, h)));
}

std::string ItemTooSmall(const Image& picture, engine::Vec2 size, const std::string& what) {
  const int shown = ShownSmallerSide(picture, size);
  if (shown >= kLeastItemPixels) return {};
  return what + " shows only " + std::to_string(shown) + " px on its smaller side, under the " +
         std::to_string(kLeastItemPixels) +
         " px an item needs: take a squarer picture, or fewer columns for bigger items";
}

}  // namespace piecewise::levels
