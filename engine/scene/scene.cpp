/*
 * Keeps a scene's root list: adding takes shared ownership and points the object at the scene, and
 * both adding and removing move the structure count.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/structure_version.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_)
    if (!r->IsDestroyed()) out.push_back(r.get());
  return out;
}

void Scene::AddRoot(std::shared_ptr<GameObject> object) {
  object->scene_ = this;
  roots_.push_back(std::move(object));
  NoteSceneStructureChanged();
}

std::shared_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  // Copied before the erase, so the caller receives the object still alive and can hand it to
  // another owner.
  auto keep = *it;
  roots_.erase(it);
  NoteSceneStructureChanged();
  return keep;
}

}  // namespace engine
