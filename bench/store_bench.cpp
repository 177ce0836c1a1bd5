// Cost of the store's committed writes and of a read, on a save file in the temp folder.
// Every change of a stored value is written at once on the main thread, so a Set must stay
// well inside a frame: the aim is a median under 100 microseconds.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

void BM_GetInt(benchmark::State& state) {
  engine::Log::SetEcho(false);
  ScratchProfile profile;
  engine::KeyValueStore store(profile.path());
  store.SetInt("m_HintNum", 3);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("m_HintNum"));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace
