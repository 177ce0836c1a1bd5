#pragma once
// Loading scenes by name. A load replaces every loaded scene except the objects that
// survive scene loads. The file is read and parsed off the main thread; the objects are
// made on the main thread; the load completes on a later frame than the request.

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_file.h"
#include "engine/time/routine.h"

namespace engine {

class Scene;

class SceneLoadOperation {
 public:
  const std::string& sceneName() const { return name_; }
  bool isDone() const { return done_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  Scene* scene() const { return scene_; }
  // Runs on completion (at once if already complete), successful or not.
  void OnCompleted(std::function<void(SceneLoadOperation&)> callback);
  // co_await WaitForLoad(op) inside a routine.
  friend WaitUntil WaitForLoad(std::shared_ptr<SceneLoadOperation> op) {
    return WaitUntil{[op] { return op->isDone(); }};
  }

 private:
  friend class SceneLoader;
  std::string name_;
  bool done_ = false;
  std::string error_;
  Scene* scene_ = nullptr;
  std::int64_t requestFrame_ = 0;
  std::future<ParsedFile> parsing_;
  std::vector<std::function<void(SceneLoadOperation&)>> callbacks_;
};

class SceneLoader {
 public:
  static SceneLoader& Current();
  static void SetCurrent(SceneLoader* loader);

  // Deterministic loaders (headless) finish every load on the frame after its request,
  // waiting for the parse if needed; otherwise a load finishes on the first frame after
  // its parse is ready.
  explicit SceneLoader(bool deterministic) : deterministic_(deterministic) {}

  std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name);
  // Synchronous load (the boot scene). Returns the error, empty on success.
  std::string LoadNow(const std::string& name);
  // Finishes the loads whose parse is ready (called once per frame).
  void Tick();
  bool busy() const { return !pending_.empty(); }

  // Called after every successful load, once the new scene is active and awake.
  static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  static void RemoveSceneLoadedListener(int id);

 private:
  void Finish(SceneLoadOperation& op, ParsedFile file);
  bool deterministic_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
};

}  // namespace engine
