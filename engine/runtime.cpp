/*
 * Runs one game session. The constructor publishes the world, routines and loader as the current
 * ones and builds the registered systems; Tick then moves them all on by one frame. The destructor
 * destroys the objects first and the systems after them, and withdraws the current pointers last.
 */
#include "engine/runtime.h"

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/store/key_value_store.h"
#include "engine/time/main_thread_queue.h"
#include "engine/time/time.h"

namespace engine {
namespace {
Runtime* g_runtime = nullptr;
}  // namespace

// options_ is declared before loader_, so it is already filled when loader_ reads it; the
// parameter itself has been moved from by then.
Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), loader_(options_.headless) {
  // Set before the factories below run, so a system can reach Current() while it is being made.
  g_runtime = this;
  World::SetCurrent(&world_);
  RoutineScheduler::SetCurrent(&routines_);
  SceneLoader::SetCurrent(&loader_);
  Time::Reset();
  Time::SetVirtualCalendar(options_.headless);
  Input::Reset();
  MainThreadQueue::Clear();
  // The screen is the camera's, shared by the process: each run starts from its own, not
  // from whatever the run before left.
  Camera::SetScreenSize(options_.screenSize);
  for (auto& factory : SystemRegistry::Factories()) {
    auto system = factory.make(*this);
    // Keyed by the object's dynamic type, so system<T>() finds a system by its concrete class and
    // not by a base.
    systemsByType_[std::type_index(typeid(*system))] = system.get();
    systems_.push_back(std::move(system));
  }
  destroyListener_ = world_.AddDestroyListener([this](Component& c) {
    routines_.StopAll(&c);
    for (auto& s : systems_) s->OnComponentDestroyed(c);
  });
}

Runtime::~Runtime() {
  Quit();
  // Tear the world down while the systems still exist, so that every OnDestroy and
  // OnDisable can reach them.
  world_.UnloadAllButSurvivors();
  for (auto* root : world_.survivors().GetRootGameObjects()) world_.Destroy(*root, true);
  world_.FlushDestroyed();
  routines_.Clear();
  // Removed only after the flush, so the last destroys still stop their routines and reach the
  // systems, and before the systems it loops over are freed.
  world_.RemoveDestroyListener(destroyListener_);
  systems_.clear();
  systemsByType_.clear();
  MainThreadQueue::Clear();
  Camera::SetScreenSize(RuntimeOptions{}.screenSize);
  if (g_runtime == this) g_runtime = nullptr;
  SceneLoader::SetCurrent(nullptr);
  RoutineScheduler::SetCurrent(nullptr);
  World::SetCurrent(nullptr);
}

// Needs a living Runtime; check HasCurrent() first where there may be none.
Runtime& Runtime::Current() { return *g_runtime; }
bool Runtime::HasCurrent() { return g_runtime != nullptr; }

KeyValueStore& Runtime::store() {
  if (!store_) {
    // Opened on first use; an empty profileDir keeps the store in memory.
    store_ = options_.profileDir.empty() ? std::make_unique<KeyValueStore>(KeyValueStore::OpenInMemory())
                                         : std::make_unique<KeyValueStore>(options_.profileDir);
  }
  return *store_;
}

void Runtime::Quit() {
  if (quit_) return;
  // Set before the call, so a Quit made from a quit hook returns at once, as does the destructor's
  // after an earlier Quit.
  quit_ = true;
  world_.QuitApplication();
}

void Runtime::Tick(float realDelta) {
  Time::Advance(options_.headless ? options_.fixedFrameSeconds : realDelta);
  MainThreadQueue::Drain();
  loader_.Tick();
  world_.RunStarts();

  // Leftover time carries over: with a step of 0.02, a deltaTime of 0.05 runs two steps and keeps
  // 0.01. The small tolerance in the loop lets a step run when rounding leaves the sum just short.
  fixedAccumulator_ += Time::deltaTime();
  const float fixed = Time::fixedDeltaTime();
  // A long frame runs a bounded number of fixed steps rather than spiralling.
  for (int steps = 0; fixedAccumulator_ + 1e-6 >= fixed && steps < 8; ++steps) {
    fixedAccumulator_ -= fixed;
    world_.RunFixedUpdates();
    for (auto& s : systems_) s->FixedStep(fixed);
  }
  // Still more than one step behind after eight, so the backlog is dropped: 0.5 at a step of 0.02
  // runs 0.16 and discards 0.34.
  if (fixedAccumulator_ > fixed) fixedAccumulator_ = 0;

  for (auto& s : systems_) s->EarlyUpdate();
  world_.RunUpdates();
  routines_.Tick();
  for (auto& s : systems_) s->Update();
  world_.RunLateUpdates();
  world_.FlushDestroyed();
  for (auto& s : systems_) s->EndFrame();
  Input::EndFrame();
}

}  // namespace engine
