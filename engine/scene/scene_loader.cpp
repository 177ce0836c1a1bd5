/*
 * Loads scenes by name, one after another. LoadAsync starts reading and checking on another thread
 * and queues an operation; Tick, on a later frame, takes the parse from the front of the queue and
 * hands it to Finish, which LoadNow calls directly. Finish builds the new scene, unloads the old
 * ones, wakes the new objects, then tells the scene listeners and last the operation's own
 * callbacks.
 */
#include "engine/scene/scene_loader.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/picture_prefetch.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {
namespace {
SceneLoader* g_loader = nullptr;

std::vector<std::pair<int, std::function<void(Scene&)>>>& LoadedListeners() {
  static std::vector<std::pair<int, std::function<void(Scene&)>>> listeners;
  return listeners;
}
int g_nextLoadedListener = 1;

// Takes the callbacks out before running them, so each runs once. Finish has set done_ by then, so
// a callback added from inside another runs at once.
void Complete(SceneLoadOperation& op, std::vector<std::function<void(SceneLoadOperation&)>>& callbacks) {
  auto list = std::move(callbacks);
  callbacks.clear();
  for (auto& cb : list) cb(op);
}
}  // namespace

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
  if (done_) {
    callback(*this);
  } else {
    callbacks_.push_back(std::move(callback));
  }
}

int SceneLoader::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  LoadedListeners().emplace_back(g_nextLoadedListener, std::move(listener));
  return g_nextLoadedListener++;
}

void SceneLoader::RemoveSceneLoadedListener(int id) {
  std::erase_if(LoadedListeners(), [id](const auto& entry) { return entry.first == id; });
}

SceneLoader& SceneLoader::Current() { return *g_loader; }
void SceneLoader::SetCurrent(SceneLoader* loader) { g_loader = loader; }

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = name;
  op->requestFrame_ = Time::frameCount();
  if (!Content::IsSafeName(name)) {
    // A refused name becomes a future that is ready already, so it fails through Tick and Finish
    // like other loads and not inside the request.
    std::promise<ParsedFile> refused;
    ParsedFile bad;
    bad.label = "scene \"" + name + "\"";
    bad.error = bad.label + ": not a valid scene name";
    refused.set_value(std::move(bad));
    op->parsing_ = refused.get_future();
  } else {
    auto path = Content::Scene(name);
    // The scene's pictures are decoded while it is read: the load is ready once both are.
    op->parsing_ = std::async(std::launch::async, [path] {
      ParsedFile file = ReadSceneFile(path);
      if (file.ok()) PicturePrefetch::Announce(file.doc);
      return file;
    });
  }
  pending_.push_back(op);
  return op;
}

std::string SceneLoader::LoadNow(const std::string& name) {
  if (!Content::IsSafeName(name)) return "scene \"" + name + "\": not a valid scene name";
  SceneLoadOperation op;
  op.name_ = name;
  ParsedFile file = ReadSceneFile(Content::Scene(name));
  if (file.ok()) PicturePrefetch::Announce(file.doc);
  Finish(op, std::move(file));
  return op.error_;
}

void SceneLoader::Tick() {
  // Loads finish in request order; a later load waits behind an earlier one.
  while (!pending_.empty()) {
    auto op = pending_.front();
    if (op->requestFrame_ >= Time::frameCount()) break;  // never on the frame of the request
    bool ready = op->parsing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    // A deterministic loader goes on regardless and blocks in get() below until the parse is done.
    if (!ready && !deterministic_) break;
    // Out of the queue before Finish, whose callbacks may call LoadAsync and add to it; op keeps
    // the operation alive meanwhile.
    pending_.erase(pending_.begin());
    Finish(*op, op->parsing_.get());
  }
}

void SceneLoader::Finish(SceneLoadOperation& op, ParsedFile file) {
  World& world = World::Current();
  if (!file.ok()) {
    op.error_ = file.error;
  } else {
    Scene& scene = world.CreateScene(op.name_);
    // Build the new scene asleep, so that a refused file leaves the old scene untouched.
    world.SuspendAwake();
    // InstantiateFile ends its own suspension, but the one taken above still holds, so nothing
    // wakes yet.
    InstantiateResult made = InstantiateFile(file, &scene, nullptr);
    for (auto& w : made.warnings) Log::Warning(w);
    if (!made.ok()) {
      op.error_ = made.error;
      world.ResumeAwake();
      world.UnloadScene(scene);
    } else {
      // The old scenes go while the new one sleeps, so their OnDisable and OnDestroy calls come
      // before its first Awake, which then finds the new scene active.
      for (Scene* s : world.scenes())
        if (s != &world.survivors() && s != &scene) world.UnloadScene(*s);
      world.SetActiveScene(scene);
      op.scene_ = &scene;
      world.ResumeAwake();
    }
  }
  if (!op.error_.empty()) Log::Error("Cannot load the scene \"" + op.name_ + "\": " + op.error_);
  op.done_ = true;
  if (op.scene_) {
    // A copy: a listener may add or remove listeners.
    auto listeners = LoadedListeners();
    for (auto& [id, listener] : listeners) listener(*op.scene_);
  }
  Complete(op, op.callbacks_);
}

}  // namespace engine
