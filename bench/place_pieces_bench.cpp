// Cost of one frame of the heaviest placing level while the player drags a piece: the
// shipped Place_10 (eight pieces and eight spots, each a UI image with a trigger box, the
// pieces with kinematic bodies, and the selector's box over the play area) loaded into a
// runtime with a camera, a piece held and moved every frame over the board (its contacts
// with the spots stepped), then the frame's UI layout and draw list built. The aim is under
// 100 microseconds a frame.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"
#include "game/minigames/place_pieces/minigame07.h"

namespace {

using piecewise::bench::LevelOnStage;

void BM_PlacePiecesFrameWhileDragging(benchmark::State& state) {
  LevelOnStage level("Place_10");
  auto* controller = level.Find<piecewise::Minigame07>();
  if (!controller || controller->ListStage.empty() || controller->ListStage.front()->ListItem.empty()) {
    state.SkipWithError(("Place_10 has no piece to drag. " + level.error).c_str());
    return;
  }
  piecewise::MG07_DraggeableItem* held = controller->ListStage.front()->ListItem.back().get();
  // Round and round over the board, across the spots, never let go.
  const auto items = piecewise::bench::DragFrames(
      state, level, held->gameObject().position().xy(),
      [](int step) { return piecewise::bench::Round(step, {0, 3.1f}, {3.5f, 1.5f}); });
  state.counters["dragging"] = held->held() ? 1 : 0;
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_PlacePiecesFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
