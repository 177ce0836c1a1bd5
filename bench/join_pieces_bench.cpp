// Cost of one frame of the heaviest joining level while the player drags a group: the
// shipped Join_10 (two pictures of nine pieces, each a UI image with a trigger box and a
// kinematic body) loaded into a runtime with a camera, a piece held and moved every frame
// (the group follows the finger inside the play area, the contacts are stepped), then the
// frame's UI layout and draw list built. The aim is under 100 microseconds a frame.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"
#include "game/minigames/join_pieces/minigame06.h"

namespace {

using piecewise::bench::LevelOnStage;

void BM_JoinPiecesFrameWhileDragging(benchmark::State& state) {
  LevelOnStage level("Join_10");
  auto* controller = level.Find<piecewise::Minigame06>();
  if (!controller || controller->ListMG06_Stage.empty()) {
    state.SkipWithError(("Join_10 has no piece to drag. " + level.error).c_str());
    return;
  }
  piecewise::MG06_DraggeableItem* held = controller->ListMG06_Stage.front()->Pieces().back();
  const engine::Vec2 start = held->gameObject().position().xy();
  const auto items = piecewise::bench::DragFrames(state, level, start, [start](int step) {
    return piecewise::bench::Round(step, start + engine::Vec2{-2.0f, 0}, {2.0f, 2.0f});
  });
  state.counters["dragging"] = held->dragging() ? 1 : 0;
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_JoinPiecesFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
