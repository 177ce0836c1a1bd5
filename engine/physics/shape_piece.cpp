/*
 * Turns boxes, circles and outlines into convex pieces and measures the box around them. Each
 * append function tests its numbers before adding anything, so a refused shape leaves `out` as it
 * was. An outline is triangulated and its triangles are judged one by one, so thin ones can drop
 * out while the rest stay.
 */
#include "engine/physics/shape_piece.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/triangulate.h"

namespace engine {
namespace {

// Outlines longer than this are refused: clipping ears costs the cube of the corner count.
constexpr std::size_t kMaxOutlineCorners = 512;
// Catches flat triangles whose corners are far enough apart: (0, 0), (1, 0), (0.5, 0.00001) has an
// area of only 0.000005.
constexpr float kMinTriangleArea = 1e-5f;

bool WellSeparated(const Triangle& t) {
  for (int i = 0; i < 3; ++i)
    if (Vec2::Distance(t[i], t[(i + 1) % 3]) < kMinPieceFeature) return false;
  return true;
}

// Signed, so a clockwise triangle comes out negative and fails the minimum as well.
float Area(const Triangle& t) {
  return 0.5f * ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x));
}

Vec2 Rotate(Vec2 v, float c, float s) {
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

bool IsUsableCoordinate(float v) {
  return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}
bool IsUsablePoint(Vec2 p) {
  return IsUsableCoordinate(p.x) && IsUsableCoordinate(p.y);
}

void AppendBoxPiece(Vec2 center, Vec2 size, std::vector<ShapePiece>& out) {
  // A negative size gives the same box as a positive one, which keeps the corners below
  // counter-clockwise.
  Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  if (!IsUsablePoint(center) || !IsUsablePoint(half)) return;
  if (half.x * 2 < kMinPieceFeature || half.y * 2 < kMinPieceFeature) return;
  ShapePiece piece;
  piece.vertices = {{center.x - half.x, center.y - half.y},
                    {center.x + half.x, center.y - half.y},
                    {center.x + half.x, center.y + half.y},
                    {center.x - half.x, center.y + half.y}};
  out.push_back(std::move(piece));
}

void AppendCirclePiece(Vec2 center, float radius, std::vector<ShapePiece>& out) {
  // The last test also turns away zero and negative radii.
  if (!IsUsablePoint(center) || !IsUsableCoordinate(radius) || radius < kMinPieceFeature) return;
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Circle;
  piece.center = center;
  piece.radius = radius;
  out.push_back(std::move(piece));
}

void AppendPolygonPieces(const std::vector<Vec2>& outline, std::vector<ShapePiece>& out) {
  if (outline.size() < 3 || outline.size() > kMaxOutlineCorners) return;
  if (!std::all_of(outline.begin(), outline.end(), IsUsablePoint)) return;
  for (const Triangle& t : Triangulate(outline)) {
    if (!WellSeparated(t) || Area(t) < kMinTriangleArea) continue;  // a sliver adds nothing
    ShapePiece piece;
    piece.vertices.assign(t.begin(), t.end());
    out.push_back(std::move(piece));
  }
}

bool PiecesBounds(const std::vector<ShapePiece>& pieces, Vec2 origin, float degrees, Rect& out) {
  if (pieces.empty()) return false;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Starting inside out lets the first point set both ends.
  Vec2 lo{kInf, kInf}, hi{-kInf, -kInf};
  auto grow = [&](Vec2 p, float pad) {
    lo = {std::min(lo.x, p.x - pad), std::min(lo.y, p.y - pad)};
    hi = {std::max(hi.x, p.x + pad), std::max(hi.y, p.y + pad)};
  };
  for (const ShapePiece& piece : pieces) {
    if (piece.kind == ShapePiece::Kind::Circle) {
      // Only the centre turns; the radius then pads it equally on all sides.
      grow(origin + Rotate(piece.center, c, s), piece.radius);
    } else {
      for (Vec2 v : piece.vertices) grow(origin + Rotate(v, c, s), 0);
    }
  }
  // Stored as lowest corner plus size: a 2 by 1 box centred on the origin and turned 90 degrees
  // gives about (-0.5, -1, 1, 2).
  out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

}  // namespace engine
