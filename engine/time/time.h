#pragma once
// Game and real clocks of the running frame loop. Game time follows the time scale; real
// time does not. In the window both come from the system clock; headless both advance by a
// fixed step per frame.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {

struct TimeState {
  double gameTime = 0, realTime = 0;
  float gameDelta = 0, realDelta = 0, timeScale = 1, fixedDelta = 1.0f / 60.0f;
  std::int64_t frame = 0;
  int targetFrameRate = 60;
};

class Time {
 public:
  static double time() { return s_.gameTime; }
  static float deltaTime() { return s_.gameDelta; }
  static double realtimeSinceStartup() { return s_.realTime; }
  static float unscaledDeltaTime() { return s_.realDelta; }
  static float timeScale() { return s_.timeScale; }
  static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static std::int64_t frameCount() { return s_.frame; }
  static float fixedDeltaTime() { return s_.fixedDelta; }
  static int targetFrameRate() { return s_.targetFrameRate; }
  static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

  // The date and time of day. Headless runs use a virtual calendar (a fixed start date plus
  // the virtual real time), so that nothing a run logs depends on when it ran. Safe to call
  // from any thread.
  static std::chrono::system_clock::time_point Now();
  static void SetVirtualCalendar(bool on) { virtualCalendar_.store(on); }

  // Advances the clocks by one frame of realDelta seconds (called by the frame loop).
  static void Advance(float realDelta);
  // Back to zero (a new run).
  static void Reset();

 private:
  static inline TimeState s_{};
  static inline std::atomic<bool> virtualCalendar_{false};
  static inline std::atomic<double> realTimeForCalendar_{0};
};

}  // namespace engine
