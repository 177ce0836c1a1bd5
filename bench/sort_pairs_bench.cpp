// Cost of one frame of the heaviest pair-sorting level while the player carries an item:
// the shipped Pair_10 (eleven trays with trigger boxes, twenty cards with boxes and
// kinematic bodies) loaded into a runtime with a camera, an item held and moved every frame
// across the trays (the contacts are stepped), then the frame's draw list built. The aim is
// under 100 microseconds a frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/bench_stage.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/sort_pairs/minigame09.h"

namespace {

struct PairLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  piecewise::MG09_DragableItem* held = nullptr;
  std::string error;

  PairLevel() {
    piecewise::bench::PrepareRun(rt);
    auto& world = rt.world();
    camera = piecewise::bench::AddMainCamera(world);
    const engine::ParsedFile file =
        engine::ReadSceneFile(piecewise::bench::ContentRoot() / "scenes/Pair_10.json");
    if (!file.ok()) {
      error = file.error;
      return;
    }
    engine::Scene& scene = world.CreateScene("Pair_10");
    world.SetActiveScene(scene);
    const engine::InstantiateResult made = engine::InstantiateFile(file, &scene, nullptr);
    if (!made.ok()) {
      error = made.error;
      return;
    }
    rt.Tick();  // Start of everything
    auto* controller = world.FindObjectOfType<piecewise::Minigame09>();
    if (controller && !controller->dragableItems.empty())
      held = controller->dragableItems.back().get();
  }

  void Frame(engine::Vec2 world, bool down) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), down);
    rt.Tick();
  }
};

void BM_SortPairsFrameWhileDragging(benchmark::State& state) {
  PairLevel level;
  if (!level.held) {
    state.SkipWithError(("Pair_10 could not be loaded: " + level.error).c_str());
    return;
  }
  const engine::Vec2 start = level.held->gameObject().position().xy();
  level.Frame(start, true);  // the press
  engine::DrawList list;
  int step = 0;
  for (auto _ : state) {
    // A wide circle over the trays, so that contacts begin and end.
    const float a = static_cast<float>(step++ % 240) * (6.2831853f / 240.0f);
    level.Frame({std::cos(a) * 3.5f, std::sin(a) * 3.5f}, true);
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["held"] = level.held->held() ? 1 : 0;
  state.counters["items"] = static_cast<double>(list.items.size());
  engine::Input::Reset();
}
BENCHMARK(BM_SortPairsFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
