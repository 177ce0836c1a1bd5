// Cost of one frame of the heaviest column-matching level while the player drags an item:
// the shipped Match_10 (six columns, twelve items and thirteen zones as sprites with trigger
// boxes, six strings) loaded into a runtime with a camera, an item held and moved every
// frame (its string's end follows it, every string is redrawn, the contacts are stepped),
// then the frame's draw list built. The aim is under 100 microseconds a frame.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"
#include "game/minigames/match_columns/minigame10.h"

namespace {

using piecewise::bench::LevelOnStage;

void BM_MatchColumnsFrameWhileDragging(benchmark::State& state) {
  LevelOnStage level("Match_10");
  auto* controller = level.Find<piecewise::Minigame10>();
  piecewise::MG10Dragable* held = nullptr;
  if (controller && !controller->topDropZones.empty() && controller->topDropZones.front())
    held = controller->topDropZones.front()->childrent.get();
  if (controller && !held && !controller->items().empty()) held = controller->items().front().get();
  if (!held) {
    state.SkipWithError(("Match_10 has no item to drag. " + level.error).c_str());
    return;
  }
  const engine::Vec2 start = held->gameObject().position().xy();
  const auto items = piecewise::bench::DragFrames(state, level, start, [start](int step) {
    return piecewise::bench::Round(step, start + engine::Vec2{-2.0f, 0}, {2.0f, 2.0f});
  });
  state.counters["dragging"] = held->held() ? 1 : 0;
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_MatchColumnsFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
