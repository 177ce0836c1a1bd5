#include "tools/levels/torn_paper/voronoi_cells.h"

namespace piecewise::levels {
namespace {

// Keeps the part of the cell nearer to `own` than to `other`; the cut edge is tagged with
// the other site's cell.
Cell Clip(const Cell& cell, Point own, Point other, int otherIndex) {
  const Point normal{other.x - own.x, other.y - own.y};
  const Point mid{(own.x + other.x) / 2, (own.y + other.y) / 2};
  auto side = [&](Point p) { return (p.x - mid.x) * normal.x + (p.y - mid.y) * normal.y; };
  Cell out;
  for (std::size_t k = 0; k < cell.size(); ++k) {
    const CellEdge& e = cell[k];
    const Point p = e.from, q = cell[(k + 1) % cell.size()].from;
    const double sp = side(p), sq = side(q);
    const bool pIn = sp <= 0, qIn = sq <= 0;
    if (pIn) out.push_back(e);
    if (pIn != qIn) {
      const double t = sp / (sp - sq);
      const Point x{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
      // Leaving: the cut runs from here along the bisector. Entering: the rest of the old edge.
      out.push_back({x, pIn ? otherIndex : e.neighbour});
    }
  }
  return out;
}

}  // namespace

std::vector<Cell> VoronoiCells(const std::vector<Point>& sites, double x, double y, double w,
                               double h) {
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < sites.size(); ++i) {
    Cell cell{{{x, y}, -1}, {{x + w, y}, -1}, {{x + w, y + h}, -1}, {{x, y + h}, -1}};
    for (std::size_t j = 0; j < sites.size() && !cell.empty(); ++j)
      if (j != i) cell = Clip(cell, sites[i], sites[j], static_cast<int>(j));
    cells.push_back(std::move(cell));
  }
  return cells;
}

}  // namespace piecewise::levels
