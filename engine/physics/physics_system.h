#pragma once
// The 2D physics world of one run. Each fixed step, after the components' FixedUpdate, it
// puts every collider on its object's pose (position, z rotation, lossy scale), lets the
// world find the overlaps, and delivers the trigger contacts that began, stayed and ended:
// first every exit, then every enter, then every stay, each group in the order the
// colliders joined the world. An enter comes in the step the shapes first overlap, a stay
// in every later step they still do, an exit in the first step they no longer do.
//
// Switching a collider off (the component, its object, or its rigid body's `simulated`),
// removing its rigid body, or changing its shape so that the pair no longer qualifies ends
// its contacts with an exit to both sides in the next step. A destroyed collider's
// contacts end the same way, with the exit told to the side that survives only; the
// destroyed collider (and its object) can still be read during that call. Who hears
// what while callbacks destroy or switch things off: see trigger_delivery.h.

#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/system.h"

namespace engine {

class Collider2D;
class Component;

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(Runtime& runtime);
  ~PhysicsSystem() override;

  // The physics world of the running game, or none outside a run.
  static PhysicsSystem* Current();

  void FixedStep(float dt) override;
  void OnComponentDestroyed(Component& component) override;

  // Colliders join when they wake; joining twice is harmless.
  void Register(Collider2D& collider);
  // Colliders taking part whose shape contains the point, as their objects stand now, in
  // the order they joined.
  std::vector<Collider2D*> CollidersAt(Vec2 worldPoint);
  // The colliders that overlap this one now, as the last step found them (the pairs whose
  // contact is under way), in the order they joined; only those still taking part.
  std::vector<Collider2D*> OverlapsOf(const Collider2D& collider) const;
  // Colliders joined (taking part or not).
  std::size_t colliderCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
