// The screens' cost: making the five screens from their templates at start-up, one frame of
// play with all of them alive over a level, and a touch that has to pass the hidden screens
// to reach the level beneath.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"

#include <filesystem>
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_hit_test.h"
#include "platform/headless/silent_audio.h"

namespace {

using piecewise::bench::ContentRoot;

std::unique_ptr<engine::Runtime> BootGame() {
  engine::Log::SetEcho(false);
  engine::Content::SetRoot(ContentRoot());
  auto runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
  runtime->SetService<engine::AudioOutput>(platform::CreateSilentAudioOutput());
  engine::SceneLoader::Current().LoadNow("Boot");
  for (int i = 0; i < 10; ++i) runtime->Tick();
  return runtime;
}

constexpr const char* kScreens[] = {"pfb_Home", "pfb_Result", "pfb_Gameplay", "pfb_Settings"};

// One screen made from its (already parsed) template, as start-up makes it.
void BM_MakeAScreen(benchmark::State& state) {
  auto runtime = BootGame();
  const char* name = kScreens[state.range(0)];
  state.SetLabel(name);
  for (auto _ : state) {
    engine::TemplateInstance made = engine::TemplateLibrary::Instantiate(name);
    if (!made.ok()) {
      state.SkipWithError(made.error.c_str());
      return;
    }
    state.PauseTiming();
    engine::World::Current().Destroy(*made.root, /*immediate=*/true);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MakeAScreen)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_FrameWithScreensOverALevel(benchmark::State& state) {
  auto runtime = BootGame();
  for (auto _ : state) runtime->Tick();
}
BENCHMARK(BM_FrameWithScreensOverALevel)->Unit(benchmark::kMicrosecond);

// The same frame and the draw list a display would be handed for it: the game's own work in
// a frame of play (target: under 20 us).
void BM_FrameWithScreensAndDrawList(benchmark::State& state) {
  auto runtime = BootGame();
  engine::DrawList list;
  for (auto _ : state) {
    runtime->Tick();
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_FrameWithScreensAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_TouchThroughHiddenScreens(benchmark::State& state) {
  auto runtime = BootGame();
  for (auto _ : state) benchmark::DoNotOptimize(engine::HitTestUi({540, 960}));
}
BENCHMARK(BM_TouchThroughHiddenScreens)->Unit(benchmark::kMicrosecond);

}  // namespace
