#pragma once
// The world: every loaded scene, the objects in them, and the lifecycle calls.
//
// Scene order, used by every search: first the scene of objects that survive scene
// loads, then the other loaded scenes in the order they were loaded; inside a scene the
// roots in order, each searched depth-first (an object before its children, children in
// order); on one object its components in the order they were added.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

class World {
 public:
  static constexpr const char* kSurvivorsSceneName = "DontDestroyOnLoad";

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running game (set by the runtime).
  static World& Current();
  static bool HasCurrent();
  static void SetCurrent(World* world);

  // Creates an empty active object as a root of the active scene, or under parent.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroys at the end of the frame (or at once). Destroying an object destroys its
  // children and components.
  void Destroy(GameObject& object, bool immediate = false);
  void Destroy(Component& component, bool immediate = false);
  // Moves the object's root into the survivors scene.
  void MarkSurviveSceneLoads(GameObject& object);

  // Scenes.
  Scene& CreateScene(std::string name);
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  Scene& survivors() { return *survivors_; }
  // Loaded scenes in scene order (survivors first).
  std::vector<Scene*> scenes() const;
  Scene* FindScene(const std::string& name) const;
  // Unloads every scene except the survivors: its objects are destroyed at once.
  void UnloadAllButSurvivors();
  void UnloadScene(Scene& scene);

  // Searches, in scene order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* s : scenes())
      for (auto& root : s->roots())
        if (!root->IsDestroyed())
          if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : scenes())
      for (auto& root : s->roots())
        if (!root->IsDestroyed()) root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // Every live object, depth-first in scene order.
  void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;
  // "Scene/Root/Child#1" style path, unique among siblings.
  static std::string PathOf(const GameObject& object);
  GameObject* FindByPath(const std::string& path) const;

  // Frame dispatch (called by the runtime).
  void RunStarts();
  void RunUpdates();
  void RunFixedUpdates();
  void RunLateUpdates();
  void FlushDestroyed();  // end of frame
  void QuitApplication();  // OnApplicationQuit to every component, then quit hooks

  // Called when a component is destroyed (systems drop their bookkeeping).
  using DestroyListener = std::function<void(Component&)>;
  int AddDestroyListener(DestroyListener listener);
  void RemoveDestroyListener(int id);

  // While suspended, new components are not woken; ResumeAwake wakes everything made
  // meanwhile, in creation order (the scene loader fills fields in between).
  void SuspendAwake() { ++awakeSuspended_; }
  void ResumeAwake();

  // Lifecycle plumbing used by GameObject and Component.
  void NotifyAttached(Component& component);
  void NotifyActivityChanged(GameObject& object, bool wasActive);
  void NotifyEnabledChanged(Component& component);

  // Hooks run once when the application quits (singletons clear their registrations).
  static void AddQuitHook(std::function<void()> hook);

 private:
  void WakeIfReady(Component& component);
  void SendEnableState(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void Collect(std::vector<Component*>& out, bool onlyActiveEnabled) const;

  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the survivors scene
  Scene* survivors_ = nullptr;
  Scene* active_ = nullptr;
  std::vector<Ref<GameObject>> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  // Destroyed things are kept alive until the end of the frame so that raw pointers taken
  // during the frame stay valid.
  std::vector<std::shared_ptr<GameObject>> graveyardObjects_;
  std::vector<std::shared_ptr<Component>> graveyardComponents_;
  std::vector<Ref<Component>> toWake_;
  std::vector<Ref<Component>> toStart_;
  std::vector<std::pair<int, DestroyListener>> destroyListeners_;
  int nextListenerId_ = 1;
  int awakeSuspended_ = 0;
  bool quitting_ = false;
};

}  // namespace engine
