// Cost of one frame of the heaviest scrolling-texture level (Scroll_10, six bands) while
// the player drags a band: the frame's update (pointer to the held cover, its texture
// scrolled) and the draw list of the whole screen. The aim is under 100 microseconds.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/minigames/scroll_texture/cover_drag2.h"
#include "platform/headless/silent_audio_output.h"

namespace {

struct ScrollLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  bool loaded = false;

  ScrollLevel() {
    piecewise::bench::PrepareRun(rt);
    loaded = engine::SceneLoader::Current().LoadNow("Scroll_10").empty();
    camera = piecewise::bench::AddMainCamera(rt.world());
    rt.Tick();
  }

  void Frame(engine::Vec2 world, bool held) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
    rt.Tick();
  }
};

void BM_ScrollTextureFrameWhileDragging(benchmark::State& state) {
  ScrollLevel level;
  piecewise::CoverDrag2* cover =
      level.loaded ? level.rt.world().FindObjectOfType<piecewise::CoverDrag2>() : nullptr;
  if (!cover) {
    state.SkipWithError("Scroll_10 did not load with its covers");
    return;
  }
  const engine::Vec2 start = cover->gameObject().position().xy();
  level.Frame(start, true);  // the press
  engine::DrawList list;
  int step = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(step++ % 120) * (6.2831853f / 120.0f);
    level.Frame(start + engine::Vec2{std::sin(a) * 3.0f, 0}, true);
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list);
  }
  state.counters["u"] = static_cast<double>(cover->U());
  engine::Input::Reset();
}
BENCHMARK(BM_ScrollTextureFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
