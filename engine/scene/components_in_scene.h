#pragma once
// Every live component of a type in the scene an object belongs to, in scene order: how a
// controller finds the pieces of its own level without reaching into other scenes.

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

template <class T>
std::vector<T*> ComponentsInSceneOf(const GameObject& anyObject) {
  std::vector<T*> out;
  const Scene* scene = const_cast<GameObject&>(anyObject).root().scene();
  if (!scene) return out;
  for (const auto& root : scene->roots())
    if (!root->IsDestroyed()) root->GetComponentsInChildren<T>(out);
  return out;
}

// The first live component of a type in that scene, in scene order; none when there is none.
template <class T>
T* FirstComponentInSceneOf(const GameObject& anyObject) {
  const Scene* scene = const_cast<GameObject&>(anyObject).root().scene();
  if (!scene) return nullptr;
  for (const auto& root : scene->roots())
    if (!root->IsDestroyed())
      if (T* found = root->GetComponentInChildren<T>()) return found;
  return nullptr;
}

}  // namespace engine
