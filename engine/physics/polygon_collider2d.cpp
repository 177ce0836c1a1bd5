/*
 * Hands the outline to the shape code, as a list of numbers for the shape key and as scaled
 * corners to be cut into convex pieces.
 */
#include "engine/physics/polygon_collider2d.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
  key.push_back(3.0f);
  key.push_back(static_cast<float>(points.size()));
  for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
}

void PolygonCollider2D::AppendPieces(Vec2 center, Vec2 scale, std::vector<ShapePiece>& out) const {
  std::vector<Vec2> outline;
  outline.reserve(points.size());
  // Scale applies before the offset: (1, 2) at scale (2, 3) lands at center + (2, 6).
  for (Vec2 p : points) outline.push_back(center + Vec2{p.x * scale.x, p.y * scale.y});
  AppendPolygonPieces(outline, out);
}

}  // namespace engine
