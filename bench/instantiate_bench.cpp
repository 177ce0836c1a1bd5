// Cost of copying an object of the scene. A rotation-grid level copies one authored tile
// into up to 64 tiles when it starts, and a target-zone level one zone per piece: copying
// a tile (a sprite, a child with a sprite of its own and a piece that refers to it) aims
// at under 20 microseconds, so a whole grid costs well under a frame.

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/world.h"
#include "game/minigames/torn_paper/drageable_object_01.h"

namespace {

struct TileRun {
  TileRun() {
    engine::Log::SetEcho(false);
    engine::World& world = rt.world();
    board = &world.CreateObject("Board");
    tile = &world.CreateObject("Tile", board);
    auto* sprite = tile->AddComponent<engine::SpriteRenderer>();
    sprite->size = {1.2f, 1.2f};
    sprite->sortingOrder = 3;
    engine::GameObject& shadow = world.CreateObject("Shadow", tile);
    auto* drawn = shadow.AddComponent<engine::SpriteRenderer>();
    drawn->drawMode = engine::SpriteDrawMode::Sliced;
    // A piece whose renderer lies inside the copied tree.
    tile->AddComponent<piecewise::DrageableObject_01>()->sprRenderer = drawn;
  }
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::GameObject* board = nullptr;
  engine::GameObject* tile = nullptr;
};

void BM_InstantiateTile(benchmark::State& state) {
  TileRun run;
  int made = 0;
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(*run.tile, run.board);
    benchmark::DoNotOptimize(copy);
    // Keep the board small: a level holds a grid, not millions of tiles.
    if (++made % 64 == 0) {
      state.PauseTiming();
      for (std::size_t i = run.board->childCount(); i-- > 1;)
        run.rt.world().Destroy(*run.board->GetChild(i), true);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateTile)->Unit(benchmark::kMicrosecond);

}  // namespace
