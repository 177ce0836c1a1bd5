#pragma once
// A torn border between two pieces: the straight cut from a to b broken up by midpoint
// displacement, so that it wanders at every scale the way a tear through paper does.

#include <vector>

#include "tools/levels/level_random.h"

namespace piecewise::levels {

struct Point {
  double x = 0, y = 0;
  constexpr bool operator==(const Point&) const = default;
};
using Polyline = std::vector<Point>;

struct TearStyle {
  // Sideways push of a segment's midpoint, as a share of the segment's length: the first
  // split bends the whole border gently, the finer ones make it ragged.
  double firstBend = 0.10;
  double ragged = 0.22;
  double finestSegment = 2.5;  // pixels; below this nothing shows
};

// Starts at a and ends at b exactly, so that the pieces on both sides share the border.
Polyline TornLine(Point a, Point b, LevelRandom& random, const TearStyle& style = {});

}  // namespace piecewise::levels
