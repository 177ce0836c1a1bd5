#pragma once
// One run of the game: the world, the clocks, the routines, the scene loader, the engine
// systems and the platform services. The frame loop is Runtime::Tick.
//
// Frame order: clocks; main-thread queue; finished scene loads; Start of new components;
// fixed steps (FixedUpdate, then physics and contacts); input routing; Update; routines;
// tweens; LateUpdate; end-of-frame destroys; drawing.

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/system.h"
#include "engine/time/routine.h"

namespace engine {

class KeyValueStore;

struct RuntimeOptions {
  bool headless = true;          // virtual clocks, deterministic loads
  float fixedFrameSeconds = 1.0f / 60.0f;  // headless frame length
  std::filesystem::path profileDir;        // the save store and the player's files
  std::string appVersion = "0.0.0";
  Vec2 screenSize{1080, 1920};  // the camera's screen while this runtime lives
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // One frame. realDelta is ignored headless (the fixed frame length is used).
  void Tick(float realDelta = 0);
  void Quit();  // OnApplicationQuit, then quit hooks; safe to call twice
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  const RuntimeOptions& options() const { return options_; }
  World& world() { return world_; }
  SceneLoader& loader() { return loader_; }
  RoutineScheduler& routines() { return routines_; }
  KeyValueStore& store();

  template <class T>
  T* system() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  // Platform services (drawing, input source, audio output, haptics) by interface type.
  template <class T>
  void SetService(std::shared_ptr<T> service) {
    services_[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
  }
  template <class T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  RuntimeOptions options_;
  World world_;
  RoutineScheduler routines_;
  SceneLoader loader_;
  std::unique_ptr<KeyValueStore> store_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  double fixedAccumulator_ = 0;
  int destroyListener_ = 0;
  bool quit_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
