#include "tools/levels/tear_map.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "tools/levels/torn_line.h"

namespace piecewise::levels {
namespace {

// How far a grid corner may wander from its place, as a share of the cell's size. More
// would let two borders from one corner cross.
constexpr double kCornerJitter = 0.2;

struct Grid {
  int columns, rows;
  double x, y, cellW, cellH;
  std::vector<Point> corners;  // (columns + 1) x (rows + 1), rows from the top
  Point& corner(int i, int j) { return corners[static_cast<std::size_t>(j * (columns + 1) + i)]; }
  const Point& corner(int i, int j) const {
    return corners[static_cast<std::size_t>(j * (columns + 1) + i)];
  }
};

Grid JitteredCorners(const PixelRect& frame, const GridPlan& plan, LevelRandom& random) {
  Grid g{plan.columns,
         plan.rows,
         static_cast<double>(frame.x),
         static_cast<double>(frame.y),
         static_cast<double>(frame.w) / plan.columns,
         static_cast<double>(frame.h) / plan.rows,
         {}};
  g.corners.resize(static_cast<std::size_t>((g.columns + 1) * (g.rows + 1)));
  for (int j = 0; j <= g.rows; ++j)
    for (int i = 0; i <= g.columns; ++i) {
      const double dx = random.Range(-kCornerJitter, kCornerJitter) * g.cellW;
      const double dy = random.Range(-kCornerJitter, kCornerJitter) * g.cellH;
      // Corners on the frame slide along it only, so the frame stays whole.
      const bool inX = i > 0 && i<g.columns, inY = j> 0 && j < g.rows;
      g.corner(i, j) = {g.x + i * g.cellW + (inX ? dx : 0), g.y + j * g.cellH + (inY ? dy : 0)};
    }
  return g;
}

// Borders of the grid: horizontal ones (i, j)-(i+1, j), then vertical ones (i, j)-(i, j+1).
struct Borders {
  std::vector<Polyline> across, down;
};

Borders TearBorders(const Grid& g, LevelRandom& random) {
  Borders b;
  for (int j = 0; j <= g.rows; ++j)
    for (int i = 0; i < g.columns; ++i) {
      const Point p = g.corner(i, j), q = g.corner(i + 1, j);
      b.across.push_back(j == 0 || j == g.rows ? Polyline{p, q} : TornLine(p, q, random));
    }
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i <= g.columns; ++i) {
      const Point p = g.corner(i, j), q = g.corner(i, j + 1);
      b.down.push_back(i == 0 || i == g.columns ? Polyline{p, q} : TornLine(p, q, random));
    }
  return b;
}

void Append(Polyline& out, const Polyline& line, bool reversed) {
  if (reversed)
    out.insert(out.end(), line.rbegin() + 1, line.rend());
  else
    out.insert(out.end(), line.begin() + 1, line.end());
}

// Cell (i, j) clockwise on screen: top, right, bottom reversed, left reversed.
Polyline CellOutline(const Grid& g, const Borders& b, int i, int j) {
  Polyline out{g.corner(i, j)};
  Append(out, b.across[static_cast<std::size_t>(j * g.columns + i)], false);
  Append(out, b.down[static_cast<std::size_t>(j * (g.columns + 1) + i + 1)], false);
  Append(out, b.across[static_cast<std::size_t>((j + 1) * g.columns + i)], true);
  Append(out, b.down[static_cast<std::size_t>(j * (g.columns + 1) + i)], true);
  out.pop_back();  // back at the first corner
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

// The piece of every cell after joining `joins` random pairs of neighbouring cells,
// numbered in reading order.
std::vector<int> JoinCells(const GridPlan& plan, LevelRandom& random) {
  const int cells = plan.columns * plan.rows;
  std::vector<int> partner(static_cast<std::size_t>(cells), -1);
  for (int joined = 0, tries = 0; joined < plan.joins && tries < 1000; ++tries) {
    const int c = random.Int(0, cells);
    const bool right = random.Int(0, 2) == 0;
    const int n = right ? (c % plan.columns + 1 < plan.columns ? c + 1 : -1)
                        : (c + plan.columns < cells ? c + plan.columns : -1);
    if (n < 0 || partner[static_cast<std::size_t>(c)] >= 0 ||
        partner[static_cast<std::size_t>(n)] >= 0)
      continue;
    partner[static_cast<std::size_t>(c)] = n;
    partner[static_cast<std::size_t>(n)] = c;
    ++joined;
  }
  std::vector<int> piece(static_cast<std::size_t>(cells), -1);
  int next = 0;
  for (int c = 0; c < cells; ++c) {
    const int p = partner[static_cast<std::size_t>(c)];
    piece[static_cast<std::size_t>(c)] =
        p >= 0 && p < c ? piece[static_cast<std::size_t>(p)] : next++;
  }
  return piece;
}

}  // namespace

GridPlan PlanGrid(int pieces, double width, double height) {
  GridPlan best{pieces, 1, 0};
  double bestScore = 1e300;
  for (int joins = 0; joins <= 2; ++joins)
    for (int columns = 1; columns <= pieces + joins; ++columns) {
      if ((pieces + joins) % columns != 0) continue;
      const int rows = (pieces + joins) / columns;
      if (joins > 0 && columns * rows < 2 * joins) continue;
      // Square cells read best; a join makes one piece twice as big, so it costs a little.
      const double score = std::abs(std::log((width / columns) / (height / rows))) + 0.35 * joins;
      if (score < bestScore) {
        bestScore = score;
        best = {columns, rows, joins};
      }
    }
  return best;
}

TearMap TearApart(int width, int height, const PixelRect& frame, const GridPlan& plan,
                  LevelRandom& random) {
  const Grid grid = JitteredCorners(frame, plan, random);
  const Borders borders = TearBorders(grid, random);
  const std::vector<int> pieceOfCell = JoinCells(plan, random);
  std::vector<int> labels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
  for (int j = 0; j < grid.rows; ++j)
    for (int i = 0; i < grid.columns; ++i)
      Fill(CellOutline(grid, borders, i, j),
           pieceOfCell[static_cast<std::size_t>(j * grid.columns + i)], width, height, labels);
  // Pixels outside the frame (and any a border left out) go to the cell they sit over.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int& l = labels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
      if (l >= 0) continue;
      const int i =
          std::clamp(static_cast<int>((x + 0.5 - grid.x) / grid.cellW), 0, grid.columns - 1);
      const int j = std::clamp(static_cast<int>((y + 0.5 - grid.y) / grid.cellH), 0, grid.rows - 1);
      l = pieceOfCell[static_cast<std::size_t>(j * grid.columns + i)];
    }
  const int pieces = *std::max_element(pieceOfCell.begin(), pieceOfCell.end()) + 1;
  return TearMap(width, height, pieces, std::move(labels));
}

}  // namespace piecewise::levels
