#include "tools/levels/torn_paper/piece_outline.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace piecewise::levels {
namespace {

double Cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The corners of the outermost solid pixels of every row: all a hull can touch.
std::vector<Point> RowEnds(const Image& image, int minAlpha) {
  std::vector<Point> points;
  for (int y = 0; y < image.height(); ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
      if (image.at(x, y).a >= minAlpha) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    for (double py : {static_cast<double>(y), y + 1.0}) {
      points.push_back({static_cast<double>(first), py});
      points.push_back({last + 1.0, py});
    }
  }
  return points;
}

// Andrew's monotone chain; clockwise on screen (y down) is counter-clockwise in maths.
std::vector<Point> Hull(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](Point a, Point b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Point> hull(2 * points.size());
  std::size_t k = 0;
  for (const Point& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

// Where the edge (b, c) goes when it is dropped and its neighbours (a, b) and (c, d) are
// drawn on until they meet; none when they part instead of meeting beyond b and c.
std::optional<Point> Meeting(Point a, Point b, Point c, Point d) {
  const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
  const double denominator = ux * vy - uy * vx;
  if (std::abs(denominator) < 1e-12) return std::nullopt;
  const double t = ((c.x - b.x) * vy - (c.y - b.y) * vx) / denominator;
  const double s = ((c.x - b.x) * uy - (c.y - b.y) * ux) / denominator;
  if (t < 0 || s > 0) return std::nullopt;
  return Point{b.x + ux * t, b.y + uy * t};
}

// Drops the edge that costs the least added area, drawing its neighbours on to meet, until
// few enough corners are left. The outline only grows, so it still covers every pixel, and a
// convex polygon stays convex.
void Simplify(std::vector<Point>& polygon, int maxCorners) {
  while (static_cast<int>(polygon.size()) > std::max(3, maxCorners)) {
    const std::size_t n = polygon.size();
    std::size_t cheapest = n;
    Point meet;
    double least = 1e300;
    for (std::size_t i = 0; i < n; ++i) {
      const Point a = polygon[(i + n - 1) % n], b = polygon[i], c = polygon[(i + 1) % n],
                  d = polygon[(i + 2) % n];
      const auto x = Meeting(a, b, c, d);
      if (!x) continue;
      const double added = std::abs(Cross(b, *x, c));
      if (added < least) {
        least = added;
        cheapest = i;
        meet = *x;
      }
    }
    if (cheapest == n) return;
    polygon[cheapest] = meet;
    polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>((cheapest + 1) % n));
  }
}

}  // namespace

std::vector<Point> PieceOutline(const Image& image, int maxCorners, int minAlpha) {
  std::vector<Point> points = RowEnds(image, minAlpha);
  if (points.empty()) points = RowEnds(image, 1);
  std::vector<Point> hull = Hull(std::move(points));
  Simplify(hull, maxCorners);
  return hull;
}

double TwiceArea(const std::vector<Point>& polygon) {
  double sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

bool Contains(const std::vector<Point>& polygon, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

}  // namespace piecewise::levels
