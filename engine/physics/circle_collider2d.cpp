/*
 * Describes a circle to the physics world, as a change key and one scaled piece.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {2.0f, radius});
}

// Absolute values keep a mirroring scale from flipping the radius's sign: (-2, 1) doubles it.
void CircleCollider2D::AppendPieces(Vec2 center, Vec2 scale, std::vector<ShapePiece>& out) const {
  AppendCirclePiece(center, radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), out);
}

}  // namespace engine
