#pragma once
// What the monkey checks after every step: no error-level line in the log (but for the
// diagnostics two managers write at that level by design), the level
// progression still there (so a level can be reached), and never too long without a way
// back to play, that is without a single control a press would reach. Popups that keep
// the player a while (an ad's watch time, the reward panel before its close button) are
// allowed their time.

#include <string>

#include "app/monkey/live_targets.h"

namespace piecewise {

class MonkeyWatch {
 public:
  explicit MonkeyWatch(int stuckFrames) : stuckFrames_(stuckFrames) {}

  // Empty when all is well, else what is wrong. framesRun: the frames of the run so far.
  // Takes the log's lines as it reads them, so each line is looked at once.
  std::string Check(LiveTargets& targets, int framesRun);

 private:
  int stuckFrames_;
  int lastWayOut_ = 0;  // the frame at which a control could last be pressed
};

}  // namespace piecewise
