#pragma once
// Routines: cooperative C++20 coroutines resumed by the frame loop.
//
//   engine::Routine Blink(Lamp& lamp) {
//     co_await engine::WaitSeconds{0.5f};      // game time
//     co_await engine::WaitRealSeconds{1.0f};  // ignores the time scale
//     co_await engine::NextFrame{};
//     co_await OtherRoutine();                 // runs it to the end first
//   }
//   component.StartRoutine(Blink(lamp));
//
// A routine runs at once up to its first wait. It stops when its owner component is
// destroyed or the owner's object becomes inactive, at that moment: activating the object
// again (in the same frame, say) does not bring it back.

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

struct NextFrame {};
struct WaitFrames {
  int frames = 1;
};
struct WaitSeconds {
  float seconds = 0;
};
struct WaitRealSeconds {
  float seconds = 0;
};
struct WaitUntil {
  std::function<bool()> condition;
};

namespace detail {
struct FramesLeft {
  int left;
};
struct GameTimeAt {
  double at;
};
struct RealTimeAt {
  double at;
};
using WaitCondition = std::variant<std::monostate, FramesLeft, GameTimeAt, RealTimeAt, WaitUntil>;

struct RoutineState {
  WaitCondition wait;
  std::coroutine_handle<> innermost;
  bool done = false;
};
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          p.state->innermost = p.continuation;
          return p.continuation;
        }
        p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitFrames w);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(WaitUntil w);
    // Waiting on another routine, or on anything that offers its own awaiter.
    template <class A>
    decltype(auto) await_transform(A&& awaitable) {
      return std::forward<A>(awaitable);
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Release();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Release(); }

  bool valid() const { return static_cast<bool>(handle_); }
  std::shared_ptr<detail::RoutineState> state() const {
    return handle_ ? handle_.promise().state : nullptr;
  }
  bool done() const { return !handle_ || handle_.promise().state->done; }
  // Resumes the innermost routine if its wait is over. Returns false once finished.
  bool Step();

  // Awaiting a routine from a routine runs it as part of the caller.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->innermost = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Lets game code test whether a started routine is still running, and stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool running() const {
    auto s = state_.lock();
    return s && !s->done;
  }
  void Stop();

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

// Owns the running routines. One per runtime.
class RoutineScheduler {
 public:
  static RoutineScheduler& Current();
  static void SetCurrent(RoutineScheduler* scheduler);
  // The scheduler of the running game, or none outside a run.
  static RoutineScheduler* CurrentOrNone();

  RoutineHandle Start(Routine routine, Component* owner);
  void StopAll(const Component* owner);
  void Stop(const detail::RoutineState* state);
  // Resumes every routine whose wait is over.
  void Tick();
  std::size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Routine routine;
    Ref<Component> owner;
    bool owned = false;
    bool stopped = false;  // frames are freed outside of Tick's walk, never mid-step
    std::shared_ptr<detail::RoutineState> state;
  };
  bool OwnerGone(const Entry& e) const;
  void Sweep();
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> starting_;
  int ticking_ = 0;  // depth of steps in progress
};

}  // namespace engine
