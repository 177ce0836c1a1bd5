#pragma once
// The look of a torn piece: along a tear the picture gives way to a ragged band of white
// paper with a soft grey rim, as when a printed page is ripped; along the drawing's own
// edge a light colour gets a faint dark rim. Both keep to the piece's own pixels and leave
// every alpha as it was, so the pieces still add up to the picture exactly.

#include <cstdint>

#include "tools/levels/image.h"
#include "tools/levels/torn_paper/tear_map.h"

namespace piecewise::levels {

// `crop` holds piece `piece` of `picture` cut out at `rect`.
void DressEdges(Image& crop, const PixelRect& rect, const TearMap& map, int piece,
                const Image& picture, std::uint64_t seed);

}  // namespace piecewise::levels
