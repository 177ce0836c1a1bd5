#include "engine/time/time.h"

namespace engine {

void Time::Advance(float realDelta) {
  // A stall (debugger, window drag) must not turn into a huge game step.
  if (realDelta > 0.25f) realDelta = 0.25f;
  if (realDelta < 0) realDelta = 0;
  s_.realDelta = realDelta;
  s_.realTime += realDelta;
  s_.gameDelta = realDelta * s_.timeScale;
  s_.gameTime += s_.gameDelta;
  ++s_.frame;
}

void Time::Reset() { s_ = TimeState{}; }

}  // namespace engine
