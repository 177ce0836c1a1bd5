#pragma once
// Where the pieces of a picture centre: sites spread over the drawing's solid pixels by
// weighted k-means, so that each piece gets a fair share of the drawing and not of the
// empty background around it. Different draws give differently shaped pieces.

#include <vector>

#include "tools/levels/image.h"
#include "tools/levels/level_random.h"
#include "tools/levels/torn_paper/torn_line.h"

namespace piecewise::levels {

std::vector<Point> SpreadSites(const Image& picture, int count, LevelRandom& random);

}  // namespace piecewise::levels
