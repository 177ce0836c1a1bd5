// Cost of the store's committed writes and of a read, on a save file in the temp folder.
// Every change of a stored value is written at once on the main thread, so a Set must stay
// well inside a frame: the aim is a median under 100 microseconds, and the slowest of 10,000
// committed writes under 1 ms (checkpoints of the log run on the store's own thread, so no
// write pays for their disk syncs). BM_SlowestOfTenThousandWrites reports max_us.
//
// Disk syncs of a first launch, counted on a fresh profile with
//   strace -f -e trace=fdatasync,fsync piecewise run --headless --frames 60 --profile <new>
// are 2: the new log's header and its folder, when the table is made (the journal mode is set
// before it, and closing leaves the log for the next run). A second launch makes none.
//
// Measured on the shared Debian 12 build machine (ext4), release build, 18 runs of 10,000
// writes over 0, 1,000 and 10,000 stored keys: median 13-18 us, 99.9th percentile 80-140 us,
// maximum 0.18-0.86 ms in 15 runs and 1.2-1.8 ms in 3, with no write over 1 ms that waited
// for the store (over1ms_waited 0); under a load of 20 on 15 cores the maximum is the 4 ms of
// a preempted thread (over1ms_preempted).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/runner/temporary_folder.h"
#include "engine/log.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

// A profile folder of the benchmark's own, removed afterwards.
class ScratchProfile {
 public:
  ScratchProfile() : folder_(piecewise::TemporaryFolder::Make("piecewise-store-bench", nullptr)) {}
  const fs::path& path() const { return folder_.path(); }

 private:
  piecewise::TemporaryFolder folder_;
};

// One key rewritten over and over, like a counter of the player's progress.
void BM_SetIntCommitted(benchmark::State& state) {
  engine::Log::SetEcho(false);
  ScratchProfile profile;
  engine::KeyValueStore store(profile.path());
  std::int64_t value = 0;
  for (auto _ : state) {
    if (!store.SetInt("m_HintNum", ++value)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond)->Repetitions(9);

// A new key each time, like the per-scene "played" flags that grow with the game.
void BM_SetIntNewKey(benchmark::State& state) {
  engine::Log::SetEcho(false);
  ScratchProfile profile;
  engine::KeyValueStore store(profile.path());
  std::int64_t n = 0;
  for (auto _ : state) {
    if (!store.SetInt("LevelPlay_level" + std::to_string(++n), 1)) state.SkipWithError("failed");
  }
}
BENCHMARK(BM_SetIntNewKey)->Unit(benchmark::kMicrosecond)->Repetitions(9);

// 10,000 committed writes on a store that already holds state.range(0) keys, timed one by
// one: the maximum is what a frame may have to absorb. On a shared, loaded machine a write
// can also be slow because the thread was preempted, so the writes over 1 ms are split by
// whether the thread waited (a voluntary switch: a lock or the disk) or was only pushed off
// its core (an involuntary one).
void BM_SlowestOfTenThousandWrites(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  engine::Log::SetEcho(false);
  ScratchProfile profile;
  engine::KeyValueStore store(profile.path());
  for (std::int64_t i = 0; i < state.range(0); ++i)
    store.SetString("LevelPlay_level" + std::to_string(i), std::string(64, 'p'));
  // A game at rest between bursts of writes: the checkpointer copies the log back meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  constexpr int kWrites = 10000;
  std::vector<double> micros(kWrites);
  int waited = 0, preempted = 0;
  std::int64_t value = 0;
  for (auto _ : state) {
    for (double& took : micros) {
      rusage before{}, after{};
      getrusage(RUSAGE_THREAD, &before);
      const auto start = Clock::now();
      if (!store.SetInt("m_HintNum", ++value)) state.SkipWithError("write failed");
      took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      getrusage(RUSAGE_THREAD, &after);
      if (took < 1000) continue;
      if (after.ru_nvcsw > before.ru_nvcsw)
        ++waited;
      else if (after.ru_nivcsw > before.ru_nivcsw)
        ++preempted;
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[kWrites / 2];
  state.counters["p999_us"] = micros[kWrites * 999 / 1000];
  state.counters["max_us"] = micros.back();
  state.counters["over1ms_waited"] = waited;
  state.counters["over1ms_preempted"] = preempted;
}
BENCHMARK(BM_SlowestOfTenThousandWrites)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

void BM_GetInt(benchmark::State& state) {
  engine::Log::SetEcho(false);
  ScratchProfile profile;
  engine::KeyValueStore store(profile.path());
  store.SetInt("m_HintNum", 3);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("m_HintNum"));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace
