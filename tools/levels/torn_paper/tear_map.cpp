#include "tools/levels/torn_paper/tear_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "tools/levels/torn_paper/piece_regions.h"
#include "tools/levels/torn_paper/voronoi_cells.h"

namespace piecewise::levels {
namespace {

using PairKey = std::pair<int, int>;

// The outline of cell `i`, with every border to another cell torn. A border is torn by the
// lower-numbered cell of the two and taken over, reversed, by the other.
Polyline TornOutline(const Cell& cell, int i, std::map<PairKey, Polyline>& tears,
                     LevelRandom& random) {
  Polyline out;
  for (std::size_t k = 0; k < cell.size(); ++k) {
    const CellEdge& e = cell[k];
    const Point to = cell[(k + 1) % cell.size()].from;
    Polyline line{e.from, to};
    if (e.neighbour > i) {
      line = TornLine(e.from, to, random);
      tears[{i, e.neighbour}] = line;
    } else if (e.neighbour >= 0) {
      if (auto it = tears.find({e.neighbour, i}); it != tears.end())
        line.assign(it->second.rbegin(), it->second.rend());
    }
    out.insert(out.end(), line.begin(), line.end() - 1);
  }
  return out;
}

// Where a segment crosses the row's centre line. The ends are put in one order first, so
// that the two cells sharing a border compute the very same crossing.
double Crossing(Point p, Point q, double y) {
  if (std::tie(p.y, p.x) > std::tie(q.y, q.x)) std::swap(p, q);
  return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
}

// Gives `label` to the still unlabelled pixels whose centres lie inside the outline.
void Fill(const Polyline& outline, int label, int width, int height, std::vector<int>& labels) {
  if (outline.size() < 3) return;
  double top = outline[0].y, bottom = outline[0].y;
  for (const Point& p : outline) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<double> xs;
  const int y0 = std::max(0, static_cast<int>(std::floor(top))),
            y1 = std::min(height - 1, static_cast<int>(std::ceil(bottom)));
  for (int y = y0; y <= y1; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (std::size_t k = 0; k < outline.size(); ++k) {
      const Point p = outline[k], q = outline[(k + 1) % outline.size()];
      if ((p.y > yc) != (q.y > yc)) xs.push_back(Crossing(p, q, yc));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      const int x0 = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
      const int x1 = std::min(width, static_cast<int>(std::ceil(xs[k + 1] - 0.5)));
      for (int x = x0; x < x1; ++x) {
        int& l = labels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)];
        if (l < 0) l = label;
      }
    }
  }
}

int NearestSite(const std::vector<Point>& sites, double x, double y) {
  int best = 0;
  double least = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < sites.size(); ++i) {
    const double d = (sites[i].x - x) * (sites[i].x - x) + (sites[i].y - y) * (sites[i].y - y);
    if (d < least) {
      least = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

std::vector<Point> ReadingOrder(std::vector<Point> sites, double rowHeight) {
  auto row = [rowHeight](const Point& p) { return static_cast<int>(std::floor(p.y / rowHeight)); };
  std::stable_sort(sites.begin(), sites.end(), [&](const Point& a, const Point& b) {
    return std::make_tuple(row(a), a.x) < std::make_tuple(row(b), b.x);
  });
  return sites;
}

TearMap TearApart(const Image& picture, const PixelRect& frame, const std::vector<Point>& sites,
                  LevelRandom& random) {
  const int width = picture.width(), height = picture.height();
  const std::vector<Cell> cells = VoronoiCells(sites, frame.x, frame.y, frame.w, frame.h);
  std::vector<int> labels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
  std::map<PairKey, Polyline> tears;
  for (std::size_t i = 0; i < cells.size(); ++i)
    Fill(TornOutline(cells[i], static_cast<int>(i), tears, random), static_cast<int>(i), width,
         height, labels);
  // Pixels outside the frame, and any that two tears left between them, go to the nearest
  // site.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int& l = labels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
      if (l < 0) l = NearestSite(sites, x + 0.5, y + 0.5);
    }
  // A ragged tear, or a cell reaching across a gap in the drawing, can leave a piece with a
  // scrap apart from the rest of it: the scrap goes to the neighbour it touches most.
  MergeIslands(picture, static_cast<int>(sites.size()), labels);
  return TearMap(width, height, static_cast<int>(sites.size()), std::move(labels));
}

}  // namespace piecewise::levels
