// Cost of the stage after the mixer: one device buffer (1024 stereo frames, 23 ms of sound
// at 44.1 kHz) through the gain and the limiter, on the audio thread. The aim is a small
// fraction of the buffer's own time: under 50 microseconds (release build).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/gain_limiter.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr std::size_t kFrames = 1024;

// A tone loud enough that at gain 2 the limiter works on every buffer.
std::vector<std::int16_t> LoudBuffer() {
  std::vector<std::int16_t> out(kFrames * kChannels);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(24000 * std::sin(0.0627 * static_cast<double>(i / 2)));
  return out;
}

void BM_GainLimiterBuffer(benchmark::State& state) {
  engine::GainLimiter stage(kRate, kChannels);
  stage.SetGain(static_cast<float>(state.range(0)) / 100.0f);
  const std::vector<std::int16_t> source = LoudBuffer();
  std::vector<std::int16_t> buffer = source;
  for (auto _ : state) {
    buffer = source;
    stage.Process(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(buffer.data());
  }
}
// Gain 1: the mix passes as it is; 1.5 and 2: amplified and limited.
BENCHMARK(BM_GainLimiterBuffer)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
