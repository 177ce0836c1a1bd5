#pragma once
// Queries on the 2D colliders of the running game.

#include <vector>

#include "engine/math.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  // Every collider taking part (enabled, on an active object) whose shape contains the
  // world point, trigger or not, topmost first by the draw rule of
  // engine/input/draw_order.h. Several colliders of one object keep the order they joined.
  static std::vector<Collider2D*> OverlapPoint(Vec2 worldPoint);
  // Every collider taking part that overlaps `collider` now, as the last fixed step found
  // them: the partners of its contacts under way (the same pairs that report trigger
  // contacts), in the order they joined. Asked at a release, it answers what the piece lies
  // over, whatever enters and exits came before. Empty for a collider taking no part.
  static std::vector<Collider2D*> OverlapsOf(const Collider2D& collider);
  // Disables every 2D collider on the active objects of the loaded scenes: from the next
  // fixed step on they report no contacts (their contacts end with an exit), and presses
  // go through them.
  static void DisableAllColliders();
};

}  // namespace engine
