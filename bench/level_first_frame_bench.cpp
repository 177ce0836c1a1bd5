// The first frame of every shipped level in the game's window, pictures and all: from the
// frame whose scene load completes to its end. It aims at under one frame at 60 Hz
// (16.7 ms) for every level. Needs a display:
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/release/bench/level_first_frame_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_levels.h"
#include "bench/bench_main.h"
#include "bench/bench_window.h"
#include "engine/render/assets.h"

namespace {

// One iteration per level, each timed by its first frame alone; the worst level, the median
// and the number of levels over a frame are counters.
void BM_LevelFirstFrame(benchmark::State& state) {
  piecewise::bench::GameInWindow game;
  const std::vector<std::string> levels = piecewise::bench::AllLevels();
  if (!game.display || levels.empty()) {
    state.SkipWithError(("no window or no levels: " + game.error).c_str());
    return;
  }
  std::vector<double> seconds;
  std::string worst, over;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string& level = levels[next++ % levels.size()];
    const double took = game.LoadLevel(level);
    if (took < 0) {
      state.SkipWithError(("level " + level + " did not load").c_str());
      break;
    }
    state.SetIterationTime(took);
    if (seconds.empty() || took > *std::max_element(seconds.begin(), seconds.end()))
      worst = level;
    seconds.push_back(took);
    if (took > 1.0 / 60) over += " " + level;
    for (int i = 0; i < 5; ++i) game.Frame();  // it plays on a little
  }
  if (seconds.empty()) return;
  std::vector<double> sorted = seconds;
  std::sort(sorted.begin(), sorted.end());
  state.counters["worst_ms"] = sorted.back() * 1e3;
  state.counters["median_ms"] = sorted[sorted.size() / 2] * 1e3;
  state.counters["min_ms"] = sorted.front() * 1e3;
  state.counters["over_16_7ms"] = static_cast<double>(
      std::count_if(sorted.begin(), sorted.end(), [](double s) { return s > 1.0 / 60; }));
  state.SetLabel("worst " + worst + "; over a frame:" + over);
}
void Register() {
  benchmark::RegisterBenchmark("BM_LevelFirstFrame", BM_LevelFirstFrame)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(static_cast<benchmark::IterationCount>(piecewise::bench::AllLevels().size()));
}

}  // namespace

int main(int argc, char** argv) {
  return piecewise::bench::RunBenchmarks(argc, argv, Register);
}
