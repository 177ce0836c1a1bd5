// The level tools' time budget. `piecewise levels check` loads every level in the real game
// and wins it twice, by moves and by hints; over all the levels it aims at under 10 s, so
// that CI can run it on every change. Loading a level of twelve pieces, from the request
// to a completed load with every piece's texture decoded and drawn, aims at under two
// frames at 60 Hz (33 ms), so that a level change never shows an empty screen.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/render/assets.h"
#include "engine/render/display.h"
#include "engine/scene/scene_loader.h"
#include "platform/sdl/sdl_platform.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_session.h"
#include "tools/levels/torn_paper/recipe.h"

namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;

using piecewise::bench::ContentRoot;

void BM_CheckAllLevels(benchmark::State& state) {
  int failed = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    failed = CheckLevels(ContentRoot(), "", out, err);
    if (failed) state.SkipWithError(err.str().c_str());
  }
  state.counters["levels"] = static_cast<double>(LevelsToCheck(ContentRoot()).size());
}
BENCHMARK(BM_CheckAllLevels)->Unit(benchmark::kSecond)->Iterations(1);

// The recipe with the most pieces.
std::string BiggestLevel(int* pieces) {
  std::string name;
  *pieces = 0;
  for (const auto& file : RecipeFiles(ContentRoot())) {
    const RecipeRead r = ReadRecipe(file, ContentRoot());
    if (!r.ok() || r.recipe.kind != "torn_paper") continue;
    const int count = r.recipe.as<TornPaperRecipe>().pieces;
    if (count > *pieces) {
      *pieces = count;
      name = r.recipe.name;
    }
  }
  return name;
}

void BM_LoadBiggestLevelWithTextures(benchmark::State& state) {
  int pieces = 0;
  const std::string level = BiggestLevel(&pieces);
  LevelSession session(ContentRoot(), 1);
  if (level.empty() || !session.Boot().empty()) {
    state.SkipWithError("no level recipe, or the boot scene failed");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A display of its own each time, so no texture is decoded yet when the load starts.
    auto display = platform::CreateOffscreenDisplay({1080, 1920});
    session.runtime().SetService<engine::Display>(display);
    engine::Assets::Clear();
    state.ResumeTiming();
    auto op = engine::SceneLoader::Current().LoadAsync(level);
    frames = 0;
    while (!op->isDone() && frames < LevelSession::kLoadFrames) {
      session.Tick();
      ++frames;
    }
    display->Present();
    if (op->failed()) state.SkipWithError(op->error().c_str());
  }
  state.SetLabel(level);
  state.counters["pieces"] = pieces;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LoadBiggestLevelWithTextures)->Unit(benchmark::kMillisecond);

}  // namespace
