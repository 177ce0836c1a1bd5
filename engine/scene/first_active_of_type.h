#pragma once
// The first live component of a type on an active object, in scene order: what
// World::FindObjectOfType finds, for lookups asked several times a frame. Every component of
// the type, active or not, is listed again only when objects or components come or go (the
// scene's structure count); an object's active flag does not change the list, so it is
// asked at each call. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/structure_version.h"
#include "engine/scene/world.h"

namespace engine {

// The object and each of its ancestors active and not destroyed: what a search of the
// active tree passes through to reach it.
bool ActiveAlongTheWay(const GameObject& object);

template <class T>
T* FirstActiveOfType(const World& world) {
  struct Listed {
    const World* world = nullptr;
    std::uint64_t version = 0;
    std::vector<T*> inSceneOrder;
  };
  static Listed listed;
  if (const std::uint64_t version = SceneStructureVersion();
      listed.world != &world || listed.version != version) {
    listed.inSceneOrder = world.FindObjectsOfType<T>(true);
    listed.world = &world;
    listed.version = version;
  }
  for (T* found : listed.inSceneOrder)
    if (!found->IsDestroyed() && ActiveAlongTheWay(found->gameObject())) return found;
  return nullptr;
}

}  // namespace engine
