// Cost of a random pick that avoids a list of values. The pick is used on wide ranges
// (ten million values with a hundred taken) and on crowded ones; neither may list the
// range, so a pick stays in microseconds whatever the range's width.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/random.h"
#include "game/util/utils.h"

namespace {

using piecewise::Utils;

// A hundred taken values spread over the range, as a level's used slots would be.
std::vector<int> Spread(int width, int count) {
  std::vector<int> taken;
  for (int i = 0; i < count; ++i) taken.push_back(static_cast<int>(1LL * i * width / count));
  return taken;
}

void BM_RandomNumberExclusiveWideRange(benchmark::State& state) {
  engine::Random::Seed(7);
  const int width = static_cast<int>(state.range(0));
  const std::vector<int> taken = Spread(width, 100);
  for (auto _ : state) benchmark::DoNotOptimize(Utils::RandomNumberExclusive(0, width, taken));
}
BENCHMARK(BM_RandomNumberExclusiveWideRange)
    ->Arg(1000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMicrosecond);

// All but two values taken: the plain draws miss and the walk over the taken values answers.
void BM_RandomNumberExclusiveCrowdedRange(benchmark::State& state) {
  engine::Random::Seed(7);
  const int width = static_cast<int>(state.range(0));
  std::vector<int> taken;
  for (int v = 0; v < width; ++v)
    if (v != 3 && v != width - 2) taken.push_back(v);
  for (auto _ : state) benchmark::DoNotOptimize(Utils::RandomNumberExclusive(0, width, taken));
}
BENCHMARK(BM_RandomNumberExclusiveCrowdedRange)
    ->Arg(100)
    ->Arg(10'000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
