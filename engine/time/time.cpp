/*
 * Advances the frame clocks from a clamped real delta and serves calendar time, either from the
 * system clock or from a virtual one driven by accumulated real time.
 */
#include "engine/time/time.h"

namespace engine {

void Time::Advance(float realDelta) {
  // A stall (debugger, window drag) must not turn into a huge game step.
  if (realDelta > 0.25f) realDelta = 0.25f;
  if (realDelta < 0) realDelta = 0;
  s_.realDelta = realDelta;
  s_.realTime += realDelta;
  realTimeForCalendar_.store(s_.realTime);
  // With timeScale 0.5, a 0.4 s stall counts as 0.25 s of real and 0.125 s of game time.
  s_.gameDelta = realDelta * s_.timeScale;
  s_.gameTime += s_.gameDelta;
  ++s_.frame;
}

void Time::Reset() {
  s_ = TimeState{};
  realTimeForCalendar_.store(0);
}

std::chrono::system_clock::time_point Time::Now() {
  if (!virtualCalendar_.load()) return std::chrono::system_clock::now();
  // 2026-01-01 00:00:00 UTC.
  constexpr std::chrono::seconds kVirtualStart{1767225600};
  // 90 s of accumulated real time gives 00:01:30; the time scale has no effect here.
  auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(realTimeForCalendar_.load()));
  return std::chrono::system_clock::time_point(kVirtualStart) + elapsed;
}

}  // namespace engine
