// Box2D times each phase of a world step with its own stopwatch, for a profile (b2Profile)
// that this game never reads: about ten clock reads a step, a tenth of a puzzle's frame.
// These definitions stand in for the library's stopwatch in every program that links the
// engine (the library calls it through the dynamic linker, so ours is the one it finds),
// and read no clock. A step's simulation does not depend on them.

#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
  return 0.0f;
}
