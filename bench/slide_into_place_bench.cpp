// Cost of one frame of the largest shipped slide level (15 pieces, each a picture with a
// box collider and a kinematic body, over their target zones) while the player slides a
// piece to and fro: the update and the draw list a display would be handed for it. The aim
// is under 100 microseconds a frame.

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
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/minigames/slide_into_place/minigame02_2.h"
#include "platform/headless/silent_audio_output.h"

namespace {

constexpr const char* kLargestLevel = "Slide_10";

struct SlideLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  piecewise::Minigame02_2* controller = nullptr;

  SlideLevel() {
    piecewise::bench::PrepareRun(rt);
    engine::SceneLoader::Current().LoadNow(kLargestLevel);
    camera = piecewise::bench::AddMainCamera(rt.world());
    for (int i = 0; i < 3; ++i) rt.Tick();
    controller = rt.world().FindObjectOfType<piecewise::Minigame02_2>();
  }

  void Frame(engine::Vec2 world, bool held) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
    rt.Tick();
  }
};

void BM_SlideFrameWhileDragging(benchmark::State& state) {
  SlideLevel level;
  if (!level.controller || level.controller->listDraggeable.empty()) {
    state.SkipWithError("the level has no slide pieces");
    return;
  }
  // The last piece is drawn on top of the others of its row.
  auto& held = *level.controller->listDraggeable.back();
  const engine::Vec2 start = held.gameObject().position().xy();
  level.Frame(start, true);  // the press
  engine::DrawList list;
  int step = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(step++ % 240) * (6.2831853f / 240.0f);
    level.Frame(start + engine::Vec2{std::sin(a) * 1.5f, 0}, true);
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list);
  }
  state.counters["pieces"] = static_cast<double>(level.controller->listDraggeable.size());
  engine::Input::Reset();
}
BENCHMARK(BM_SlideFrameWhileDragging)->Unit(benchmark::kMicrosecond);

// The same frame without the draw list, to tell the puzzle's share from the drawing's.
void BM_SlideUpdateWhileDragging(benchmark::State& state) {
  SlideLevel level;
  if (!level.controller || level.controller->listDraggeable.empty()) {
    state.SkipWithError("the level has no slide pieces");
    return;
  }
  auto& held = *level.controller->listDraggeable.back();
  const engine::Vec2 start = held.gameObject().position().xy();
  level.Frame(start, true);
  int step = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(step++ % 240) * (6.2831853f / 240.0f);
    level.Frame(start + engine::Vec2{std::sin(a) * 1.5f, 0}, true);
  }
  engine::Input::Reset();
}
BENCHMARK(BM_SlideUpdateWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
