#pragma once
// The last stage of the sound before the device: a gain applied to the whole mix, then a
// peak limiter. Volumes above 1 are made here, since a mixer channel cannot be louder than
// its source; the limiter keeps a loud mix under full scale by turning it down smoothly
// (at once on a peak, recovering over a fraction of a second) instead of cutting the tops
// off the waveform. At a gain of 1 or less it only scales: the mix is left as it was made.
//
// It runs on the audio thread: only SetGain may be called from elsewhere.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

class GainLimiter {
 public:
  // The loudest sample the limiter lets through, as a fraction of full scale.
  static constexpr float kCeiling = 0.98f;
  static constexpr float kReleaseSeconds = 0.25f;

  GainLimiter(int sampleRate, int channels);

  void SetGain(float gain) { gain_.store(gain, std::memory_order_relaxed); }
  float gain() const { return gain_.load(std::memory_order_relaxed); }

  // Interleaved frames of `channels` samples, full scale at 1.
  void Process(float* samples, std::size_t count);
  void Process(std::int16_t* samples, std::size_t count);

 private:
  // The gain that keeps a frame whose loudest sample is `peak` (after the gain) under the
  // ceiling, and the frame's samples scaled by it.
  float Reduction(float peak);

  std::atomic<float> gain_{1.0f};
  int channels_;
  float release_;        // how much of the reduction is left after one frame
  float reduction_ = 1;  // the limiter's current gain, 1 when it is not working
};

}  // namespace engine
