#pragma once
// The outline a piece is picked up by: the convex hull of its solid pixels, cut down to a
// few corners. One convex shape covers every part of a piece, even parts that a tear left
// apart, and gives the player a forgiving touch target.

#include <vector>

#include "tools/levels/image.h"
#include "tools/levels/torn_paper/torn_line.h"

namespace piecewise::levels {

// Corners in the image's pixels (x right, y down), clockwise on screen; empty for a clear
// image. Pixels below minAlpha count only when nothing reaches it.
std::vector<Point> PieceOutline(const Image& image, int maxCorners = 20, int minAlpha = 96);

// Twice the signed area (positive when clockwise on screen).
double TwiceArea(const std::vector<Point>& polygon);
bool Contains(const std::vector<Point>& polygon, Point p);

}  // namespace piecewise::levels
