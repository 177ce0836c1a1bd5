// Cost of one frame of the heaviest sliding-strip level (Strip_10, six strips) while the
// player drags a strip far to one side and back, so that it wraps by whole tiles: update
// (pointer, drag, wrap, the drag sound asked every frame) plus the frame's draw list with
// every strip clipped to its window. The aim is under 100 microseconds a frame.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/slide_strip/cover_dragable.h"
#include "game/minigames/slide_strip/minigame03.h"

namespace {

using piecewise::bench::LevelOnStage;

void BM_SlideStripFrameWhileDragging(benchmark::State& state) {
  LevelOnStage level("Strip_10", [](engine::World& world) {
    piecewise::bench::AddSoundManager(world,
                                      {{piecewise::SoundName::PAPERTOUCH, "papertouch"},
                                       {piecewise::SoundName::PAPERMOVEMENT, "papermovement"},
                                       {piecewise::SoundName::PAPERDOWN, "paperdown"},
                                       {piecewise::SoundName::CORRECT, "correct"}});
  });
  auto* controller = level.Find<piecewise::Minigame03>();
  if (!controller || controller->listCoverDrag.empty()) {
    state.SkipWithError(("Strip_10 has no strip to drag. " + level.error).c_str());
    return;
  }
  piecewise::CoverDragable& held = *controller->listCoverDrag.back();
  // Thirty units of finger either way: five of strip, more than a tile, so it wraps.
  const engine::Vec2 start = held.gameObject().position().xy();
  piecewise::bench::DragFrames(state, level, start, [start](int step) {
    return piecewise::bench::Round(step, start, {30.0f, 0});
  });
  state.counters["tiles"] = held.count;
}
BENCHMARK(BM_SlideStripFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
