// Cost of one frame of the heaviest placing level while the player drags a piece: the
// shipped Place_10 (eight pieces and eight spots, each a UI image with a trigger box, the
// pieces with kinematic bodies, and the selector's box over the play area) loaded into a
// runtime with a camera, a piece held and moved every frame over the board (its contacts
// with the spots stepped), then the frame's UI layout and draw list built. The aim is under
// 100 microseconds a frame.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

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
#include "game/minigames/place_pieces/minigame07.h"
#include "platform/headless/silent_audio_output.h"

namespace {

struct PlaceLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  piecewise::MG07_DraggeableItem* held = nullptr;
  std::string error;

  PlaceLevel() {
    piecewise::bench::PrepareRun(rt);
    auto& world = rt.world();
    camera = piecewise::bench::AddMainCamera(world);
    const engine::ParsedFile file = engine::ReadSceneFile(piecewise::bench::ContentRoot() / "scenes/Place_10.json");
    if (!file.ok()) {
      error = file.error;
      return;
    }
    engine::Scene& scene = world.CreateScene("Place_10");
    world.SetActiveScene(scene);
    const engine::InstantiateResult made = engine::InstantiateFile(file, &scene, nullptr);
    if (!made.ok()) {
      error = made.error;
      return;
    }
    rt.Tick();  // Start of everything
    auto* controller = world.FindObjectOfType<piecewise::Minigame07>();
    if (controller && !controller->ListStage.empty() && !controller->ListStage.front()->ListItem.empty())
      held = controller->ListStage.front()->ListItem.back().get();
  }

  void Frame(engine::Vec2 world, bool held) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
    rt.Tick();
  }
};

void BM_PlacePiecesFrameWhileDragging(benchmark::State& state) {
  PlaceLevel level;
  if (!level.held) {
    state.SkipWithError(("Place_10 could not be loaded: " + level.error).c_str());
    return;
  }
  const engine::Vec2 start = level.held->gameObject().position().xy();
  level.Frame(start, true);  // the press
  engine::DrawList list;
  int step = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(step++ % 240) * (6.2831853f / 240.0f);
    // Round and round over the board, across the spots, never let go.
    level.Frame(engine::Vec2{std::cos(a) * 3.5f, 3.1f + std::sin(a) * 1.5f}, true);
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["dragging"] = level.held->held() ? 1 : 0;
  state.counters["items"] = static_cast<double>(list.items.size());
  engine::Input::Reset();
}
BENCHMARK(BM_PlacePiecesFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
