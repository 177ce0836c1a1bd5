#pragma once
// One tween as the tween system keeps it. Game code holds Tween handles instead.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"
#include "engine/tween/tween_track.h"

namespace engine {

enum class LoopType {
  Restart,  // every loop plays from the start value again
  Yoyo,     // every second loop plays backwards
};

struct TweenState {
  std::uint64_t id = 0;
  std::unique_ptr<TweenTrack> track;  // none for a delayed call
  // What the tween belongs to: kills by object or component look here, and SetTarget
  // replaces it.
  TweenTarget target;
  // What the track writes to, fixed when the tween is made (none for value tweens, whose
  // setters are the caller's own). The tween stops once either is gone.
  TweenTarget writes;
  float duration = 0;
  float delay = 0;  // before the first loop only
  Ease ease = kDefaultEase;
  int loops = 1;  // below 0: without end
  LoopType loopType = LoopType::Restart;
  bool realTime = false;  // ignores the time scale
  bool begun = false;
  bool dead = false;
  double elapsed = 0;  // since creation, delay included
  std::function<void()> onComplete;

  bool TargetsAlive() const { return target.alive() && writes.alive(); }
  // Played time (after the delay) at which the last loop ends; below 0 without end.
  double TotalLength() const;
  bool EndsAtStart() const { return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0; }
  // Un-eased progress within the current loop, for played seconds after the delay.
  float LoopProgress(double played) const;
};

}  // namespace engine
