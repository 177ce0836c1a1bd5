#pragma once
// The lighter single instance: it only searches the world and never makes anything. The
// first component of T to wake up registers itself; a second one stays alive, unregistered.
// Callers test the answer of Instance() for none.

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace piecewise {

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered T, else the first active T in the loaded scenes, else the first T under
  // the active scene's roots (inactive ones included), else none.
  static T* Instance() {
    if (!instance && engine::World::HasCurrent()) {
      instance = engine::World::Current().FindObjectOfType<T>();
      if (!instance) instance = FindObjectOfTypeInScene();
    }
    return instance.get();
  }

  static bool HasInstance() { return static_cast<bool>(instance); }

  // The first T on a root of the active scene or its descendants, roots in scene order,
  // inactive objects included.
  static T* FindObjectOfTypeInScene() {
    if (!engine::World::HasCurrent()) return nullptr;
    engine::Scene* scene = engine::World::Current().activeScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (T* found = root->GetComponentInChildren<T>(/*includeInactive=*/true)) return found;
    return nullptr;
  }

  void Awake() override {
    if (!instance) instance = static_cast<T*>(this);
  }
  void OnDestroy() override { Destroy(); }

  // Gives up the registration if this component holds it.
  void Destroy() {
    if (instance.weak().lock().get() == static_cast<engine::Component*>(this)) instance = nullptr;
  }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace piecewise
