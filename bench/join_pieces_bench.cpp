// Cost of one frame of the heaviest joining level while the player drags a group: the
// shipped Join_10 (two pictures of nine pieces, each a UI image with a trigger box and a
// kinematic body) loaded into a runtime with a camera, a piece held and moved every frame
// (the group follows the finger inside the play area, the contacts are stepped), then the
// frame's UI layout and draw list built. The aim is under 100 microseconds a frame.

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
#include "game/minigames/join_pieces/minigame06.h"
#include "platform/headless/silent_audio_output.h"

namespace {

struct JoinLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  piecewise::MG06_DraggeableItem* held = nullptr;
  std::string error;

  JoinLevel() {
    piecewise::bench::PrepareRun(rt);
    auto& world = rt.world();
    camera = piecewise::bench::AddMainCamera(world);
    const engine::ParsedFile file = engine::ReadSceneFile(piecewise::bench::ContentRoot() / "scenes/Join_10.json");
    if (!file.ok()) {
      error = file.error;
      return;
    }
    engine::Scene& scene = world.CreateScene("Join_10");
    world.SetActiveScene(scene);
    const engine::InstantiateResult made = engine::InstantiateFile(file, &scene, nullptr);
    if (!made.ok()) {
      error = made.error;
      return;
    }
    rt.Tick();  // Start of everything
    auto* controller = world.FindObjectOfType<piecewise::Minigame06>();
    if (controller && !controller->ListMG06_Stage.empty())
      held = controller->ListMG06_Stage.front()->Pieces().back();
  }

  void Frame(engine::Vec2 world, bool held) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
    rt.Tick();
  }
};

void BM_JoinPiecesFrameWhileDragging(benchmark::State& state) {
  JoinLevel level;
  if (!level.held) {
    state.SkipWithError(("Join_10 could not be loaded: " + level.error).c_str());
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
  state.counters["dragging"] = level.held->dragging() ? 1 : 0;
  state.counters["items"] = static_cast<double>(list.items.size());
  engine::Input::Reset();
}
BENCHMARK(BM_JoinPiecesFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
