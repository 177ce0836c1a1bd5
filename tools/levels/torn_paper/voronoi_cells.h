#pragma once
// The cells of a few sites inside a rectangle: every point of the rectangle belongs to the
// cell of its nearest site. Each edge knows the cell on its other side, so that a border
// can be torn once and shared by both cells.

#include <vector>

#include "tools/levels/torn_paper/torn_line.h"

namespace piecewise::levels {

struct CellEdge {
  Point from;     // the edge runs from here to the next edge's `from`
  int neighbour;  // the cell on the other side; -1 for the rectangle's own side
};
using Cell = std::vector<CellEdge>;

// frame: x, y of the top-left corner and its size. A site's cell is empty only when another
// site sits on the same spot.
std::vector<Cell> VoronoiCells(const std::vector<Point>& sites, double x, double y, double w,
                               double h);

}  // namespace piecewise::levels
