#pragma once
// How big a column-sorting item shows: the drawing inside its picture, not the picture's
// square, must be at least kLeastItemPixels reference pixels on its smaller side, so that
// a player can tell it at a glance and take it with a finger.

#include <string>

#include "engine/math.h"
#include "tools/levels/image.h"

namespace piecewise::levels {

constexpr int kLeastItemPixels = 100;

// The smaller side, in reference pixels, of the drawing in `picture` (its solid pixels)
// when the picture is drawn over a rectangle of `size` world units.
int ShownSmallerSide(const Image& picture, engine::Vec2 size);

// Empty when the item shows big enough; else why, beginning with `what`.
std::string ItemTooSmall(const Image& picture, engine::Vec2 size, const std::string& what);

}  // namespace piecewise::levels
