/*
 * Derives a tween's total length and its progress within a loop.
 */
#include "engine/tween/tween_state.h"

#include <cmath>

namespace engine {

double TweenState::TotalLength() const {
  if (duration <= 0) return 0;  // a zero-length loop cannot repeat
  if (loops < 0) return -1;
  return static_cast<double>(duration) * (loops == 0 ? 1 : loops);
}

// Needs a duration above 0. With duration 2, played 2.5 gives 0.25, or 0.75 under Yoyo, as loop 1
// runs backwards.
float TweenState::LoopProgress(double played) const {
  const double loopsPlayed = played / duration;
  const double loop = std::floor(loopsPlayed);
  const auto progress = static_cast<float>(loopsPlayed - loop);
  const bool backwards = loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
  return backwards ? 1 - progress : progress;
}

}  // namespace engine
