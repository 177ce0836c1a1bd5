/*
 * Drives coroutines by polling wait conditions. A co_await of a wait type stores a condition in
 * the routine's shared state and suspends; Tick polls it through Step, which resumes the innermost
 * coroutine once it holds. Start runs the first step at once and parks the entry in starting_.
 * Stopping only marks entries, and Sweep frees them when ticking_ is back to zero, so a stop made
 * from inside a step does not destroy the frame being run. SetCurrent must have installed a
 * scheduler before Current is called.
 */
#include "engine/time/routine.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace engine {
namespace {
RoutineScheduler* g_scheduler = nullptr;

bool WaitOver(detail::WaitCondition& wait) {
  return std::visit(
      [](auto& w) -> bool {
        using W = std::decay_t<decltype(w)>;
        if constexpr (std::is_same_v<W, std::monostate>) {
          return true;
        } else if constexpr (std::is_same_v<W, detail::FramesLeft>) {
          // Each poll uses up one frame: a wait of 3 goes to 2, 1, 0 and ends on the third poll.
          return --w.left <= 0;
        } else if constexpr (std::is_same_v<W, detail::GameTimeAt>) {
          return Time::time() + 1e-9 >= w.at;
        } else if constexpr (std::is_same_v<W, detail::RealTimeAt>) {
          return Time::realtimeSinceStartup() + 1e-9 >= w.at;
        } else {
          // An empty condition counts as met, since calling it would throw.
          return !w.condition || w.condition();
        }
      },
      wait);
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  state->wait = detail::FramesLeft{1};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
  state->wait = detail::FramesLeft{w.frames < 1 ? 1 : w.frames};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  state->wait = detail::GameTimeAt{Time::time() + w.seconds};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  state->wait = detail::RealTimeAt{Time::realtimeSinceStartup() + w.seconds};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  state->wait = std::move(w);
  return {};
}

bool Routine::Step() {
  if (done()) return false;
  auto state = handle_.promise().state;
  if (!WaitOver(state->wait)) return true;
  // Cleared before resuming, because the resumed code stores its next wait here.
  state->wait = std::monostate{};
  // innermost is empty until the routine first awaits another one.
  auto next = state->innermost ? state->innermost : std::coroutine_handle<>(handle_);
  next.resume();
  return !state->done;
}

void RoutineHandle::Stop() {
  if (auto s = state_.lock()) RoutineScheduler::Current().Stop(s.get());
}

RoutineScheduler& RoutineScheduler::Current() { return *g_scheduler; }
RoutineScheduler* RoutineScheduler::CurrentOrNone() { return g_scheduler; }
void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) { g_scheduler = scheduler; }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>();
  // Tells a routine started without an owner from one whose owner is gone, as OwnerGone would see
  // a null pointer for both.
  entry->owned = owner != nullptr;
  entry->owner = Ref<Component>(owner);
  entry->state = routine.state();
  entry->routine = std::move(routine);
  RoutineHandle handle(entry->state);
  // The entry is heap-allocated, so this pointer survives starting_ growing when the first step
  // starts further routines.
  auto* raw = entry.get();
  starting_.push_back(std::move(entry));
  // The first step runs at once, up to the first wait.
  ++ticking_;
  raw->routine.Step();
  if (--ticking_ == 0) Sweep();
  return handle;
}

bool RoutineScheduler::OwnerGone(const Entry& e) const {
  if (!e.owned) return false;
  Component* c = e.owner.get();
  return !c || !c->gameObject().activeInHierarchy();
}

void RoutineScheduler::StopAll(const Component* owner) {
  bool any = false;  // every deactivated component comes here: most have no routines
  for (auto* list : {&entries_, &starting_})
    for (auto& e : *list)
      if (e->owned && !e->stopped && e->owner.get() == owner) any = e->stopped = true;
  if (any && ticking_ == 0) Sweep();
}

void RoutineScheduler::Stop(const detail::RoutineState* state) {
  for (auto* list : {&entries_, &starting_})
    for (auto& e : *list)
      if (e->state.get() == state) e->stopped = true;
  if (ticking_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
  // Marked done before the frames are destroyed, so handles queried from destructors in those
  // frames report not running.
  for (auto& e : entries_)
    if (e->stopped) e->state->done = true;
  for (auto& e : starting_)
    if (e->stopped) e->state->done = true;
  std::erase_if(entries_, [](auto& e) { return e->stopped || e->routine.done(); });
  std::erase_if(starting_, [](auto& e) { return e->stopped || e->routine.done(); });
  for (auto& e : starting_) entries_.push_back(std::move(e));
  starting_.clear();
}

void RoutineScheduler::Tick() {
  ++ticking_;
  // Index walk: routines started during the walk go to starting_ and run next frame.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // The reference stays valid during Step, as nested starts and stops leave entries_ unchanged
    // until the Sweep below.
    Entry& e = *entries_[i];
    if (e.stopped || e.routine.done()) continue;
    if (OwnerGone(e)) {
      e.stopped = true;
      continue;
    }
    e.routine.Step();
  }
  if (--ticking_ == 0) Sweep();
}

}  // namespace engine
