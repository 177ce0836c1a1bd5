// Cost of one frame of the heaviest pair-sorting level while the player carries an item:
// the shipped Pair_10 (eleven trays with trigger boxes, twenty cards with boxes and
// kinematic bodies) loaded into a runtime with a camera, an item held and moved every frame
// across the trays (the contacts are stepped), then the frame's draw list built. The aim is
// under 100 microseconds a frame.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"
#include "game/minigames/sort_pairs/minigame09.h"

namespace {

using piecewise::bench::LevelOnStage;

void BM_SortPairsFrameWhileDragging(benchmark::State& state) {
  LevelOnStage level("Pair_10");
  auto* controller = level.Find<piecewise::Minigame09>();
  if (!controller || controller->dragableItems.empty()) {
    state.SkipWithError(("Pair_10 has no item to carry. " + level.error).c_str());
    return;
  }
  piecewise::MG09_DragableItem* held = controller->dragableItems.back().get();
  // A wide circle over the trays, so that contacts begin and end.
  const auto items = piecewise::bench::DragFrames(
      state, level, held->gameObject().position().xy(),
      [](int step) { return piecewise::bench::Round(step, {0, 0}, {3.5f, 3.5f}); });
  state.counters["held"] = held->held() ? 1 : 0;
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_SortPairsFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
