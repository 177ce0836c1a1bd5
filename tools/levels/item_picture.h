#pragma once
// An item's picture: a drawing cropped to its solid pixels and shrunk (or grown) to fit a
// square, keeping its shape and centred in it, so that items of different kinds differ in
// outline and not only in colour. The column-sorting items are made so; any kind with
// items in slots uses the same.

#include "tools/levels/image.h"

namespace piecewise::levels {

// A `side` x `side` picture; a clear drawing is fitted whole.
Image ItemPicture(const Image& drawing, int side);

}  // namespace piecewise::levels
