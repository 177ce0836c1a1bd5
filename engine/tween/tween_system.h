#pragma once
// Runs every tween of the game once per frame, after the components' Update and the
// routines. Tweens advance in the order they were made; a tween made during this pass (in
// a completion callback, say) takes its first step in the next frame's pass.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/system.h"
#include "engine/tween/tween_state.h"

namespace engine {

class TweenSystem : public System {
 public:
  explicit TweenSystem(Runtime& runtime);

  // The system of the running game, or none outside a run.
  static TweenSystem* Current();

  // Starts a tween of `seconds` (negative counts as 0) with the default options.
  std::shared_ptr<TweenState> Add(std::unique_ptr<TweenTrack> track, float seconds,
                                  TweenTarget target);
  // Stops the tween where it is, or with `complete` first brings it to its end value and
  // runs its completion callback. Killing a dead tween does nothing; a tween whose target
  // is gone only ends.
  static void Kill(TweenState& tween, bool complete);
  // Kills every live tween of the target (of a component: also those that write to it);
  // returns how many.
  int KillAll(const GameObject& target, bool complete);
  int KillAll(const Component& target, bool complete);

  // Live tweens (made and neither finished nor killed).
  int activeCount() const;
  // Live tweens that will end of themselves: every live one but the endless loops. Delayed
  // calls count. None means that nothing the tweens do is still to come.
  int finishingCount() const;

  void Update() override;

 private:
  template <class Matches>
  int KillAllOf(const Matches& matches, bool complete);
  static void Step(TweenState& tween);
  static bool EnsureBegun(TweenState& tween);
  static void Complete(TweenState& tween);

  // shared_ptr: handles watch their tween through weak pointers, and a tween stays put in
  // memory while callbacks made during the pass add to the list.
  std::vector<std::shared_ptr<TweenState>> tweens_;
  static inline std::uint64_t nextId_ = 1;  // never reused, not even by a later run
};

}  // namespace engine
