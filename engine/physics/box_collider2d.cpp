/*
 * Describes a box to the physics world: its size for the change key, its scaled rectangle as a
 * piece.
 */
#include "engine/physics/box_collider2d.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
  // The leading number tells the kind of shape; a circle puts 2 there.
  key.insert(key.end(), {1.0f, size.x, size.y});
}

void BoxCollider2D::AppendPieces(Vec2 center, Vec2 scale, std::vector<ShapePiece>& out) const {
  AppendBoxPiece(center, {size.x * scale.x, size.y * scale.y}, out);
}

}  // namespace engine
