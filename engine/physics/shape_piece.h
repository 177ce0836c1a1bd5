#pragma once
// A collider's shape as convex pieces in its object's frame, scale already applied. The
// physics world turns each piece into one fixture; bounds are measured from the same
// pieces, so queries and contacts never disagree about a shape.
//
// Pieces too small or not finite are left out rather than handed to the physics world: a
// box with a zero size (how the game switches a piece's collider off) simply has no piece.

#include <vector>

#include "engine/math.h"

namespace engine {

struct ShapePiece {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vec2 center{};               // circle
  float radius = 0;            // circle
  std::vector<Vec2> vertices;  // polygon: convex, counter-clockwise, 3 to 8 corners
};

// Smallest distance between two corners of a polygon piece, and smallest circle radius;
// below these the physics world would merge corners or divide by nearly nothing.
inline constexpr float kMinPieceFeature = 0.003f;
// Coordinates beyond this are treated as a broken transform, not a place.
inline constexpr float kMaxCoordinate = 1.0e6f;

bool IsUsableCoordinate(float v);
bool IsUsablePoint(Vec2 p);

// Each appends nothing when the shape is degenerate.
void AppendBoxPiece(Vec2 center, Vec2 size, std::vector<ShapePiece>& out);
void AppendCirclePiece(Vec2 center, float radius, std::vector<ShapePiece>& out);
// Any simple polygon, either winding, convex or not.
void AppendPolygonPieces(const std::vector<Vec2>& outline, std::vector<ShapePiece>& out);

// The axis-aligned box around the pieces after rotating by `degrees` and moving to
// `origin`; false when there are no pieces.
bool PiecesBounds(const std::vector<ShapePiece>& pieces, Vec2 origin, float degrees, Rect& out);

}  // namespace engine
