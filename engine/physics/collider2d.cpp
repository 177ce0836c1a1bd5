/*
 * Ties a collider to its rigid body, its shape and the physics world. Subclasses supply the pieces
 * around an already scaled offset, and bounds() measures those same pieces.
 */
#include "engine/physics/collider2d.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"

namespace engine {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::BuildPieces(Vec2 scale, std::vector<ShapePiece>& out) const {
  AppendPieces({offset.x * scale.x, offset.y * scale.y}, scale, out);
}

Rect Collider2D::bounds() const {
  const GameObject& o = gameObject();
  Vec2 at = o.position().xy();
  std::vector<ShapePiece> pieces;
  BuildPieces(o.lossyScale().xy(), pieces);
  // Starting value for a shape without extent: a zero-size rectangle at the object.
  Rect box{at.x, at.y, 0, 0};
  PiecesBounds(pieces, at, o.rotation(), box);
  return box;
}

void Collider2D::Awake() {
  // With no current physics system the collider is not registered.
  if (auto* physics = PhysicsSystem::Current()) physics->Register(*this);
}

}  // namespace engine
