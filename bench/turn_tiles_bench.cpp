// Cost of one frame of the heaviest turning-tiles level while the player taps: a 5 x 5 grid
// built by the controller's own GenegrateLevel, a tap every sixth frame on the next tile so
// that several tiles are always turning (and some have a quarter turn queued), the sound
// manager asked for the chime, then the frame's draw list. The aim is under 100
// microseconds a frame.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"

#include <filesystem>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/turn_tiles/minigame08.h"
#include "platform/headless/silent_audio_output.h"

namespace {

constexpr int kSide = 5;

struct TileGrid {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  piecewise::Minigame08* controller = nullptr;

  TileGrid() {
    piecewise::bench::PrepareRun(rt);
    auto& world = rt.world();
    camera = piecewise::bench::AddMainCamera(world);
    piecewise::bench::AddSoundManager(world, {{piecewise::SoundName::CORRECT, "correct"}});

    auto& root = world.CreateObject("Minigame08");
    root.SetPosition({0, 0.4f, 0});
    controller = root.AddComponent<piecewise::Minigame08>();
    controller->itemSize = 1.68f;
    controller->spaceBtwTwoItem = 0.08f;
    for (int k = 0; k < kSide * kSide; ++k)
      controller->sprites.push_back(engine::Sprite::Find("ui/paper"));
    auto& prototype = world.CreateObject("TileTemplate");
    prototype.SetActive(false);
    auto* tile = prototype.AddComponent<piecewise::MG08RotationItem>();
    tile->spriteRenderer = prototype.AddComponent<engine::SpriteRenderer>();
    tile->boxCollider = prototype.AddComponent<engine::BoxCollider2D>();
    controller->itemPrb = tile;
    controller->GenegrateLevel();
    world.Destroy(prototype, true);
    rt.Tick();  // Start of everything
  }

  void Frame(engine::Vec2 world, bool held) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
    rt.Tick();
  }
};

void BM_TurnTilesFrameWhileTapping(benchmark::State& state) {
  TileGrid level;
  engine::DrawList list;
  int frame = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& tile =
        level.controller->rotationItems[next % level.controller->rotationItems.size()];
    const engine::Vec2 at = tile->gameObject().position().xy();
    // Down on one frame, up on the next, then four frames of turning.
    const int phase = frame++ % 6;
    level.Frame(at, phase == 0);
    if (phase == 1) ++next;
    engine::BuildFrame(list, {1080, 1920});
    benchmark::DoNotOptimize(list.items.data());
  }
  int turning = 0;
  for (const auto& tile : level.controller->rotationItems) turning += tile->IsTurning() ? 1 : 0;
  state.counters["turning"] = turning;
  state.counters["draw_items"] = static_cast<double>(list.items.size());
  engine::Input::Reset();
}
BENCHMARK(BM_TurnTilesFrameWhileTapping)->Unit(benchmark::kMicrosecond);

}  // namespace
