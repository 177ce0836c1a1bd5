/*
 * Answers collider questions for whatever run is current and falls back to an empty list, or to
 * doing nothing, when there is none.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>

#include "engine/input/draw_order.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/world.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 worldPoint) {
  PhysicsSystem* physics = PhysicsSystem::Current();
  if (!physics) return {};
  std::vector<Collider2D*> hits = physics->CollidersAt(worldPoint);
  std::vector<const GameObject*> objects;
  for (Collider2D* c : hits)
    if (std::find(objects.begin(), objects.end(), &c->gameObject()) == objects.end())
      objects.push_back(&c->gameObject());
  SortTopmostFirst(objects);
  std::vector<Collider2D*> ordered;
  ordered.reserve(hits.size());
  // Walking the sorted objects outside and the hits inside keeps one object's colliders in the
  // order they joined: hits A1, B1, A2 with object B on top come out as B1, A1, A2.
  for (const GameObject* o : objects)
    for (Collider2D* c : hits)
      if (&c->gameObject() == o) ordered.push_back(c);
  return ordered;
}

std::vector<Collider2D*> Physics2D::OverlapsOf(const Collider2D& collider) {
  const PhysicsSystem* physics = PhysicsSystem::Current();
  return physics ? physics->OverlapsOf(collider) : std::vector<Collider2D*>{};
}

void Physics2D::DisableAllColliders() {
  if (!World::HasCurrent()) return;
  for (Collider2D* c : World::Current().FindObjectsOfType<Collider2D>()) c->SetEnabled(false);
}

}  // namespace engine
