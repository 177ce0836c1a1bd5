// The stage after the mixer: the gain makes a volume above 1 louder, and the limiter keeps
// a loud mix under full scale without cutting the tops off its waveform.

#include "engine/audio/gain_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace audiotest {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// A 440 Hz tone of `seconds`, the same on both channels, interleaved.
std::vector<float> Tone(float amplitude, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> out(frames * kChannels);
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < kChannels; ++c)
      out[f * kChannels + c] =
          amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * f / kRate));
  return out;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0) {
  float peak = 0;
  for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

// Played the way the device plays: in buffers of 1024 frames.
std::vector<float> Played(engine::GainLimiter& stage, std::vector<float> samples) {
  constexpr std::size_t kBuffer = 1024 * kChannels;
  for (std::size_t at = 0; at < samples.size(); at += kBuffer)
    stage.Process(samples.data() + at, std::min(kBuffer, samples.size() - at));
  return samples;
}

TEST(GainLimiterTest, EveryGainUpToTwoIsHeardAndOneLeavesTheMixAsItIs) {
  const std::vector<float> quiet = Tone(0.2f, 0.5);
  float last = 0;
  for (float gain : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}) {
    SCOPED_TRACE(gain);
    engine::GainLimiter stage(kRate, kChannels);
    stage.SetGain(gain);
    const std::vector<float> out = Played(stage, quiet);
    EXPECT_NEAR(Peak(out), 0.2f * gain, 1e-3f) << "a quiet sound is only amplified";
    EXPECT_GT(Peak(out), last + 0.04f);
    last = Peak(out);
    if (gain == 1.0f) {
      EXPECT_EQ(out, quiet);
    }
  }
}

TEST(GainLimiterTest, ALoudMixIsTurnedDownSmoothlyInsteadOfClipped) {
  engine::GainLimiter stage(kRate, kChannels);
  stage.SetGain(2);
  const std::vector<float> loud = Tone(0.9f, 1.0);
  const std::vector<float> out = Played(stage, loud);
  EXPECT_LE(Peak(out), engine::GainLimiter::kCeiling + 1e-6f);
  // Past the first peak the tone keeps its shape: every sample is the input scaled by
  // nearly the same gain, where clipping would flatten the tops (a ratio that falls
  // towards the peaks).
  float low = 10, high = 0;
  for (std::size_t i = kRate / 10 * kChannels; i < loud.size(); ++i) {
    if (std::abs(loud[i]) < 0.1f) continue;
    const float ratio = out[i] / loud[i];
    low = std::min(low, ratio);
    high = std::max(high, ratio);
  }
  EXPECT_GT(low, 1.0f) << "still louder than at volume 1";
  EXPECT_LT(high / low, 1.02f);
}

TEST(GainLimiterTest, AfterALoudSoundTheGainComesBack) {
  engine::GainLimiter stage(kRate, kChannels);
  stage.SetGain(2);
  Played(stage, Tone(0.9f, 0.5));
  const std::vector<float> after = Played(stage, Tone(0.2f, 2.0));
  EXPECT_LT(Peak(std::vector<float>(after.begin(), after.begin() + 2000)), 0.39f)
      << "just after the loud sound the limiter still holds back";
  EXPECT_NEAR(Peak(after, after.size() / 2), 0.4f, 0.01f) << "a second later it is gone";
}

TEST(GainLimiterTest, SixteenBitSamplesNeverWrapAround) {
  engine::GainLimiter stage(kRate, kChannels);
  stage.SetGain(2);
  const std::vector<float> tone = Tone(1.0f, 0.25);
  std::vector<std::int16_t> samples(tone.size());
  for (std::size_t i = 0; i < tone.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(tone[i] * 32767));
  const std::vector<std::int16_t> in = samples;
  stage.Process(samples.data(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    ASSERT_LE(std::abs(samples[i]), std::lround(engine::GainLimiter::kCeiling * 32768)) << i;
    ASSERT_GE(samples[i] * in[i], 0) << "sample " << i << " changed its sign";
  }
}

}  // namespace
}  // namespace audiotest
