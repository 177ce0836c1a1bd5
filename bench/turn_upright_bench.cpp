// Cost of one frame of the largest turn-upright level (Upright_10, the shipped scene:
// twenty round parts on their board) while the player circles the pointer round a held
// part: the frame's update (the part following the pointer with its lag, the turning sound
// asked for every frame) plus the draw list of everything on screen. The aim is under 100
// microseconds a frame.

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
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/turn_upright/minigame05.h"
#include "platform/headless/silent_audio_output.h"

namespace {

struct UprightLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  std::string error;

  UprightLevel() {
    piecewise::bench::PrepareRun(rt);
    error = engine::SceneLoader::Current().LoadNow("Upright_10");
    auto& world = rt.world();
    camera = piecewise::bench::AddMainCamera(world);
    piecewise::bench::AddSoundManager(world, {{piecewise::SoundName::PAPERMOVEMENT, "papermovement"},
                                              {piecewise::SoundName::CORRECT, "correct"}});
    rt.Tick();
  }

  void Frame(engine::Vec2 world, bool held) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
    rt.Tick();
  }
};

void BM_TurnUprightFrameWhileTurning(benchmark::State& state) {
  UprightLevel level;
  if (!level.error.empty()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  auto* controller = level.rt.world().FindObjectOfType<piecewise::Minigame05>();
  if (!controller || controller->ListMG05Item.empty()) {
    state.SkipWithError("Upright_10 has no parts");
    return;
  }
  piecewise::MG05_RotateItem& held = *controller->ListMG05Item.front();
  const engine::Vec2 centre = held.gameObject().position().xy();
  level.Frame(centre + engine::Vec2{0.6f, 0}, true);  // the press
  engine::DrawList list;
  int step = 0;
  for (auto _ : state) {
    // Round and round the part, never letting go: it never completes.
    const float a = static_cast<float>(step++ % 120) * (6.2831853f / 120.0f);
    level.Frame(centre + engine::Vec2{std::cos(a), std::sin(a)} * 0.6f, true);
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list);
  }
  state.counters["parts"] = static_cast<double>(controller->ListMG05Item.size());
  engine::Input::Reset();
}
BENCHMARK(BM_TurnUprightFrameWhileTurning)->Unit(benchmark::kMicrosecond);

}  // namespace
