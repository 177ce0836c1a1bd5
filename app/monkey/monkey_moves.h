#pragma once
// The monkey's hand: makes up the next script step from what can be touched now. Presses,
// drags, releases and taps on the live controls and pieces, anywhere on the screen, Escape,
// F11, a letter, a pause. The buttons that lead to other levels and screens (Skip, Next, the
// chapters, Home) are pressed more often, so that a run goes through many levels.
// The same seed and the same game make the same steps.

#include <cstdint>
#include <random>

#include "app/monkey/live_targets.h"
#include "app/runner/script.h"

namespace piecewise {

class MonkeyMoves {
 public:
  explicit MonkeyMoves(std::uint64_t seed) : random_(seed) {}
  StepAction Next(LiveTargets& targets);

 private:
  int Below(int n);  // 0 .. n-1
  engine::Vec2 Anywhere(const LiveTargets& targets);
  const LiveTarget& PickControl(LiveTargets& targets);
  const LiveTarget& PickPiece(LiveTargets& targets);
  StepAction Drag(engine::Vec2 from, const LiveTargets& targets);

  std::mt19937_64 random_;
};

}  // namespace piecewise
