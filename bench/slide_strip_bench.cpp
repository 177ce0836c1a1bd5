// Cost of one frame of the heaviest sliding-strip level (Strip_10, six strips) while the
// player drags a strip far to one side and back, so that it wraps by whole tiles: update
// (pointer, drag, wrap, the drag sound asked every frame) plus the frame's draw list with
// every strip clipped to its window. The aim is under 100 microseconds a frame.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/slide_strip/cover_dragable.h"
#include "game/minigames/slide_strip/minigame03.h"
#include "platform/headless/silent_audio_output.h"

namespace {

struct StripLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  std::string error;

  StripLevel() {
    piecewise::bench::PrepareRun(rt);
    auto& world = rt.world();
    world.SetActiveScene(world.CreateScene("Strip_10"));
    camera = piecewise::bench::AddMainCamera(world);
    MakeSounds();
    const engine::ParsedFile file = engine::ReadSceneFile(piecewise::bench::ContentRoot() / "scenes" / "Strip_10.json");
    error = file.error;
    if (file.ok()) error = engine::InstantiateFile(file, world.activeScene(), nullptr).error;
    rt.Tick();  // Start of everything
  }

  void MakeSounds() {
    piecewise::bench::AddSoundManager(rt.world(),
                                      {{piecewise::SoundName::PAPERTOUCH, "papertouch"},
                                       {piecewise::SoundName::PAPERMOVEMENT, "papermovement"},
                                       {piecewise::SoundName::PAPERDOWN, "paperdown"},
                                       {piecewise::SoundName::CORRECT, "correct"}});
  }

  void Frame(engine::Vec2 world, bool held) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
    rt.Tick();
  }
};

void BM_SlideStripFrameWhileDragging(benchmark::State& state) {
  StripLevel level;
  if (!level.error.empty()) {
    state.SkipWithError(("content/scenes/Strip_10.json did not load: " + level.error).c_str());
    return;
  }
  auto* controller = level.rt.world().FindObjectOfType<piecewise::Minigame03>();
  piecewise::CoverDragable& held = *controller->listCoverDrag.back();
  const engine::Vec2 start = held.gameObject().position().xy();
  level.Frame(start, true);  // the press
  engine::DrawListBuilder builder;
  engine::DrawList list;
  int step = 0;
  for (auto _ : state) {
    // Thirty units of finger either way: five of strip, more than a tile, so it wraps.
    const float a = static_cast<float>(step++ % 240) * (6.2831853f / 240.0f);
    level.Frame(start + engine::Vec2{std::sin(a) * 30.0f, 0}, true);
    builder.Build(level.rt.world(), list);
    benchmark::DoNotOptimize(list);
  }
  state.counters["tiles"] = held.count;
  engine::Input::Reset();
}
BENCHMARK(BM_SlideStripFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
