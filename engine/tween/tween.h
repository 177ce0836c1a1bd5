#pragma once
// Starting tweens and steering them. Every factory starts a tween at once with the default
// ease, no delay, one loop and game time, and returns a handle whose options chain:
//
//   Tween::Move(piece, home, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { CheckWin(); });
//
// A tween reads its start value on the frame it starts (after its delay). Transform tweens
// target their object: killing or destroying the object stops them; an inactive object
// keeps tweening. A handle is a weak
// view: it may outlive its tween, and every call on a finished or killed tween does
// nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/ease.h"
#include "engine/tween/tween_state.h"
#include "engine/tween/tween_track.h"

namespace engine {

class GameObject;
class Component;
class RectTransform;

class Tween {
 public:
  Tween() = default;

  // World position, or one coordinate of it.
  static Tween Move(GameObject& object, Vec3 to, float seconds);
  static Tween MoveX(GameObject& object, float x, float seconds);
  static Tween MoveY(GameObject& object, float y, float seconds);
  // Position relative to the parent.
  static Tween LocalMove(GameObject& object, Vec3 to, float seconds);
  static Tween LocalMoveX(GameObject& object, float x, float seconds);
  static Tween LocalMoveY(GameObject& object, float y, float seconds);
  // World rotation about z to `degrees`, turning the shortest way (350 to 10 turns +20);
  // the rotation ends as `degrees` exactly.
  static Tween RotateZ(GameObject& object, float degrees, float seconds);
  static Tween LocalRotateZ(GameObject& object, float degrees, float seconds);
  // World rotation about z through every degree from the current angle to `degrees`.
  static Tween RotateAbsolute(GameObject& object, float degrees, float seconds);
  // Local scale, per axis or the same on all three.
  static Tween Scale(GameObject& object, Vec3 to, float seconds);
  static Tween Scale(GameObject& object, float to, float seconds);

  // A UI element's anchored position. The tween belongs to the element's object (KillAll
  // of the object stops it) and also stops if the rect transform alone is destroyed.
  static Tween AnchoredPosition(RectTransform& rect, Vec2 to, float seconds);

  // Any value reached through a getter and a setter; starts from the getter's value.
  template <TweenValue T>
  static Tween Value(std::function<T()> getter,
                     std::type_identity_t<std::function<void(const T&)>> setter, T to,
                     float seconds) {
    return Start(std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), to), seconds,
                 TweenTarget{});
  }
  // Any value from a fixed start, handed to the setter every frame.
  template <TweenValue T>
  static Tween Value(T from, T to, float seconds,
                     std::type_identity_t<std::function<void(const T&)>> setter) {
    return Start(std::make_unique<ValueTrack<T>>(from, to, std::move(setter)), seconds,
                 TweenTarget{});
  }

  // Calls `callback` once `seconds` have passed (it is the completion callback: Kill(true)
  // calls it at once, Kill() drops it).
  static Tween DelayedCall(float seconds, std::function<void()> callback);

  // Every live tween whose target is exactly this object (or component); a component's
  // also include the tweens that write to it (an anchored-position tween of its rect
  // transform). Returns how many.
  static int KillAll(const GameObject& target, bool complete = false);
  static int KillAll(const Component& target, bool complete = false);

  // Options. Each returns the handle, so they chain.
  Tween SetEase(Ease ease) const;
  // Seconds to wait before the first loop.
  Tween SetDelay(float seconds) const;
  // loops: how many times to play (1 by default); -1 plays without end.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  Tween OnComplete(std::function<void()> callback) const;
  // realTime: advance with real time, ignoring the time scale (and a paused game).
  Tween SetUpdate(bool realTime) const;
  // Replaces the target; the tween stops without calling back once the target is gone. A
  // transform or anchored-position tween also stops once the object it moves is gone,
  // whatever its target.
  Tween SetTarget(GameObject& target) const;
  Tween SetTarget(Component& target) const;

  // Neither finished nor killed.
  bool IsActive() const;
  // Stops where it is; with `complete` it first jumps to its end value (for endless loops,
  // the end of a loop) and runs its completion callback, unless its target is gone: then
  // it only ends.
  void Kill(bool complete = false) const;

  // Handles to the same tween compare equal, also after it is gone.
  bool operator==(const Tween& other) const { return id_ == other.id_; }
  std::uint64_t id() const { return id_; }

 private:
  explicit Tween(const std::shared_ptr<TweenState>& state);
  static Tween Start(std::unique_ptr<TweenTrack> track, float seconds, TweenTarget target);
  // The tween if it is still live.
  TweenState* Live() const;

  std::weak_ptr<TweenState> state_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
