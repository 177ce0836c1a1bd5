#include "engine/audio/gain_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

GainLimiter::GainLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      release_(std::exp(-1.0f / (std::max(1, sampleRate) * kReleaseSeconds))) {}

float GainLimiter::Reduction(float peak) {
  // Recover towards no reduction, but never so far that this frame would pass the ceiling.
  reduction_ = 1.0f - (1.0f - reduction_) * release_;
  if (peak * reduction_ > kCeiling) reduction_ = kCeiling / peak;
  return reduction_;
}

void GainLimiter::Process(float* samples, std::size_t count) {
  const float gain = std::max(0.0f, this->gain());
  if (gain <= 1.0f) {
    // Nothing can get louder than the mixer made it: the mix passes as it is.
    reduction_ = 1;
    if (gain < 1.0f)
      for (std::size_t i = 0; i < count; ++i) samples[i] *= gain;
    return;
  }
  const auto n = static_cast<std::size_t>(channels_);
  for (std::size_t frame = 0; frame + n <= count; frame += n) {
    float peak = 0;
    for (std::size_t c = 0; c < n; ++c) {
      samples[frame + c] *= gain;
      peak = std::max(peak, std::abs(samples[frame + c]));
    }
    const float reduction = Reduction(peak);
    if (reduction < 1.0f)
      for (std::size_t c = 0; c < n; ++c) samples[frame + c] *= reduction;
  }
}

void GainLimiter::Process(std::int16_t* samples, std::size_t count) {
  // 16-bit samples are limited as floats in small blocks, so that a sample that is louder
  // than full scale after the gain never wraps or clips before the limiter sees it.
  if (gain() == 1.0f) {  // the usual case: the mix passes as it is
    reduction_ = 1;
    return;
  }
  constexpr std::size_t kBlock = 512;
  constexpr float kScale = 32768.0f;
  float block[kBlock];
  const std::size_t step = kBlock - kBlock % static_cast<std::size_t>(channels_);
  for (std::size_t start = 0; start < count; start += step) {
    const std::size_t length = std::min(step, count - start);
    for (std::size_t i = 0; i < length; ++i) block[i] = samples[start + i] / kScale;
    Process(block, length);
    for (std::size_t i = 0; i < length; ++i)
      samples[start + i] =
          static_cast<std::int16_t>(std::clamp(std::lround(block[i] * kScale), -32768L, 32767L));
  }
}

}  // namespace engine
