#pragma once
// Makes the colliders on its object and below it move with a body. A collider pair reports
// trigger contacts only when at least one side has a rigid body that is simulated and not
// Static; colliders of the same body never report each other. Every body follows its
// object's transform (the game moves pieces by their transforms and tweens), so the body
// type only decides who takes part in contacts: Dynamic and Kinematic do, Static behaves
// like no body at all. `simulated` off takes the body's colliders out of the physics world
// as if they were disabled (their contacts end with an exit); it is the body's only
// switch, the component's enabled flag is not consulted.
//
// The world has no gravity, so `gravityScale` scales nothing; it is kept so that authored
// bodies load and save it unchanged.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("bodyType", &Self::bodyType)
        .Add("gravityScale", &Self::gravityScale)
        .Add("simulated", &Self::simulated);
  }

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 0;
  bool simulated = true;

  // Takes part in trigger contacts (simulated and not Static).
  bool MovesInContacts() const { return simulated && bodyType != RigidbodyType2D::Static; }
};

}  // namespace engine
