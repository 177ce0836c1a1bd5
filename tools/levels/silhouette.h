#pragma once
// A sprite's silhouette: its shape in one colour, the mark of where a piece goes (a drop
// spot, a shadow under a held piece).

#include "tools/levels/image.h"

namespace piecewise::levels {

// Every pixel takes `colour`; its alpha is the sprite's alpha scaled by the colour's, so
// the soft edge of the shape stays soft.
Image Silhouette(const Image& sprite, Rgba colour);

}  // namespace piecewise::levels
