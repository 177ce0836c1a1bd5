/*
 * Splits the cut at midpoints pushed sideways, finishing the first half before the second, so that
 * the points are appended in order from a to b.
 */
#include "tools/levels/torn_paper/torn_line.h"

#include <cmath>

namespace piecewise::levels {
namespace {

void Displace(Point a, Point b, int depth, LevelRandom& random, const TearStyle& style,
              Polyline& out) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  if (length < style.finestSegment) {
    out.push_back(b);
    return;
  }
  const double share = depth == 0 ? style.firstBend : style.ragged;
  // At the first split a 100 pixel border bends by at most 10 pixels either way.
  const double push = random.Range(-1, 1) * share;
  // The normal (-dy, dx) has the segment's length, so the push scales with it.
  const Point mid{(a.x + b.x) / 2 - dy * push, (a.y + b.y) / 2 + dx * push};
  Displace(a, mid, depth + 1, random, style, out);
  Displace(mid, b, depth + 1, random, style, out);
}

}  // namespace

Polyline TornLine(Point a, Point b, LevelRandom& random, const TearStyle& style) {
  Polyline out{a};
  Displace(a, b, 0, random, style, out);
  return out;
}

}  // namespace piecewise::levels
