// A world step reads no clock: Box2D's stopwatch, which only feeds a profile the game does
// not read, is the engine's own that never looks at the time.

#include <gtest/gtest.h>

#include <box2d/b2_timer.h>

#include <chrono>

namespace {

TEST(QuietStepTimer, ReadsNoClockHoweverLongItRuns) {
  b2Timer timer;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
  while (std::chrono::steady_clock::now() < until) {
  }
  EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
  timer.Reset();
  EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
}

}  // namespace
