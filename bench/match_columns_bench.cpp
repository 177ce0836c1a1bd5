// Cost of one frame of the heaviest column-matching level while the player drags an item:
// the shipped Match_10 (six columns, twelve items and thirteen zones as sprites with trigger
// boxes, six strings) loaded into a runtime with a camera, an item held and moved every
// frame (its string's end follows it, every string is redrawn, the contacts are stepped),
// then the frame's draw list built. The aim is under 100 microseconds a frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_stage.h"
#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/match_columns/minigame10.h"
#include "platform/headless/silent_audio_output.h"

namespace {

struct MatchLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  piecewise::MG10Dragable* held = nullptr;
  std::string error;

  MatchLevel() {
    piecewise::bench::PrepareRun(rt);
    auto& world = rt.world();
    camera = piecewise::bench::AddMainCamera(world);
    const engine::ParsedFile file =
        engine::ReadSceneFile(piecewise::bench::ContentRoot() / "scenes/Match_10.json");
    if (!file.ok()) {
      error = file.error;
      return;
    }
    engine::Scene& scene = world.CreateScene("Match_10");
    world.SetActiveScene(scene);
    const engine::InstantiateResult made = engine::InstantiateFile(file, &scene, nullptr);
    if (!made.ok()) {
      error = made.error;
      return;
    }
    rt.Tick();  // Start of everything
    auto* controller = world.FindObjectOfType<piecewise::Minigame10>();
    if (controller && !controller->topDropZones.empty() && controller->topDropZones.front())
      held = controller->topDropZones.front()->childrent.get();
    if (controller && !held && !controller->items().empty())
      held = controller->items().front().get();
  }

  void Frame(engine::Vec2 world, bool held) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
    rt.Tick();
  }
};

void BM_MatchColumnsFrameWhileDragging(benchmark::State& state) {
  MatchLevel level;
  if (!level.held) {
    state.SkipWithError(("Match_10 could not be loaded: " + level.error).c_str());
    return;
  }
  const engine::Vec2 start = level.held->gameObject().position().xy();
  level.Frame(start, true);  // the press
  engine::DrawList list;
  int step = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(step++ % 240) * (6.2831853f / 240.0f);
    level.Frame(start + engine::Vec2{std::cos(a) * 2.0f - 2.0f, std::sin(a) * 2.0f}, true);
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["dragging"] = level.held->held() ? 1 : 0;
  state.counters["items"] = static_cast<double>(list.items.size());
  engine::Input::Reset();
}
BENCHMARK(BM_MatchColumnsFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
