#pragma once
// The base of the 2D colliders. A collider follows its object: its shape sits at `offset`
// in the object's frame and is scaled by the object's lossy scale. While it is enabled on
// an active object it answers point queries (trigger or not) and takes part in trigger
// contacts: a pair reports enter, stay and exit when at least one side is a trigger and at
// least one side moves with a rigid body (see Rigidbody2D). Two solid colliders never
// report anything, and colliders never push each other: every object goes where its
// transform says.

#include <vector>

#include "engine/math.h"
#include "engine/physics/shape_piece.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("isTrigger", &Self::isTrigger).Add("offset", &Self::offset);
  }

  bool isTrigger = false;
  Vec2 offset{};

  // The rigid body this collider moves with: on its own object or the nearest ancestor.
  Rigidbody2D* attachedRigidbody() const;
  // The world box around the shape as its object stands now; an empty rectangle at the
  // object's position when the shape is empty or degenerate.
  Rect bounds() const;

  // The shape as convex pieces in the object's frame, for the given lossy scale.
  void BuildPieces(Vec2 scale, std::vector<ShapePiece>& out) const;
  // Numbers that together describe the shape's own inputs (not offset, scale or trigger);
  // the physics world rebuilds a collider's body only when something changes.
  virtual void AppendShapeKey(std::vector<float>& key) const = 0;

  // Joins the physics world of the run.
  void Awake() override;

 protected:
  // `center` is the offset with the scale applied.
  virtual void AppendPieces(Vec2 center, Vec2 scale, std::vector<ShapePiece>& out) const = 0;
};

}  // namespace engine
