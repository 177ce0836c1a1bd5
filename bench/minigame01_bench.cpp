// Cost of one frame of a torn-paper level while the player drags a piece: twelve pieces
// with polygon colliders, sprites, animators and shadows, the sound manager asked for the
// drag sound every frame, and the held piece following the pointer inside the drag area.
// Update only (no display): the aim is under 50 microseconds a frame.

#include <benchmark/benchmark.h>

#include "bench/bench_stage.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/torn_paper/drageable_object_01.h"
#include "game/minigames/torn_paper/minigame01.h"
#include "platform/headless/silent_audio_output.h"

namespace {

constexpr int kPieces = 12;

// The constructor builds the whole level and runs one tick, so a caller gets pieces that have
// already started. Pieces are made through the world inside `rt`, and the controller's target list
// is filled from the pointers `MakePiece` returns.
struct TornPaperLevel {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;

  TornPaperLevel() {
    piecewise::bench::PrepareRun(rt);
    auto& world = rt.world();
    camera = piecewise::bench::AddMainCamera(world);
    MakeSounds();
    auto& controllerObject = world.CreateObject("Minigame01");
    auto* controller = controllerObject.AddComponent<piecewise::Minigame01>();
    // The two corners span 9 by 14.5 units, which holds every home `MakePiece` lays out (x from -3
    // to 3, y from -3 to 2).
    controller->ClampVecBottom = {-4.5f, -7};
    controller->ClampVecTop = {4.5f, 7.5f};
    for (int i = 0; i < kPieces; ++i) controller->ListTarget.emplace_back(MakePiece(i));
    rt.Tick();  // Start of everything
  }

  void MakeSounds() {
    piecewise::bench::AddSoundManager(rt.world(),
                                      {{piecewise::SoundName::PAPERTOUCH, "papertouch"},
                                       {piecewise::SoundName::PAPERMOVEMENT, "papermovement"},
                                       {piecewise::SoundName::PAPERDOWN, "paperdown"},
                                       {piecewise::SoundName::CORRECT, "correct"}});
  }

  piecewise::DrageableObject_01* MakePiece(int i) {
    auto& world = rt.world();
    auto& o = world.CreateObject("Piece" + std::to_string(i));
    // Homes form a grid of four columns and, for twelve pieces, three rows: piece 5 is column 1,
    // row 1, at (-1, -0.5).
    const engine::Vec3 home{-3.0f + 2.0f * static_cast<float>(i % 4),
                            -3.0f + 2.5f * static_cast<float>(i / 4), 0};
    // Swapping and scaling the axes scatters the pieces off their homes: piece 5 starts at (-0.4,
    // -1.5).
    o.SetLocalPosition({home.y * 0.8f, home.x * 1.5f, 0.2f});  // dragging lays it at 0
    // The remainder keeps the tilt between -12 and 12: piece 5 gives 35 % 25 - 12 = -2.
    o.SetLocalRotation(static_cast<float>(i * 7 % 25) - 12);
    auto* sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::Find("ui/paper");
    sprite->sortingOrder = i + 1;
    // A torn outline of a little over a world unit.
    auto* collider = o.AddComponent<engine::PolygonCollider2D>();
    // Eight corners, counter-clockwise, three of them notched inwards, so the outline is concave.
    collider->points = {{-0.9f, -0.8f}, {0.1f, -1.0f}, {0.95f, -0.7f}, {0.8f, 0.2f},
                        {1.0f, 0.9f},   {-0.2f, 0.8f}, {-1.0f, 1.0f},  {-0.7f, 0.1f}};
    auto* animator = o.AddComponent<engine::Animator>();
    animator->controller = "paper_piece";
    auto* piece = o.AddComponent<piecewise::DrageableObject_01>();
    piece->InitPos = home;
    piece->animTouch = animator;
    piece->sprRenderer = sprite;
    piece->distanceCheck = 1;
    // As a child of the piece, the shadow moves along with it.
    auto& shadow = world.CreateObject("Shadow", &o);
    shadow.SetLocalPosition({0, 0, 0.01f});
    auto* shade = shadow.AddComponent<engine::SpriteRenderer>();
    shade->sprite = engine::Sprite::Find("ui/shadow");
    shade->color = {0, 0, 0, 0};
    shade->sortingOrder = i + 1;
    return piece;
  }

  // Takes a world point and converts it, as the input is fed in screen coordinates. The feed comes
  // before the tick so that this frame already sees it.
  void Frame(engine::Vec2 world, bool held) {
    engine::Input::Feed(camera->WorldToScreenPoint({world, 0}).xy(), held);
    rt.Tick();
  }
};

void BM_TornPaperFrameWhileDragging(benchmark::State& state) {
  TornPaperLevel level;
  auto& held = *level.rt.world().FindObjectOfType<piecewise::DrageableObject_01>();
  const engine::Vec2 start = held.gameObject().position().xy();
  level.Frame(start, true);  // the press
  int step = 0;
  for (auto _ : state) {
    // One turn takes 240 frames on a circle centred 2.5 to the left of the start. Step 0 has no
    // offset, so the drag begins without a jump; step 60 is at (-2.5, 2.5) from it.
    const float a = static_cast<float>(step++ % 240) * (6.2831853f / 240.0f);
    level.Frame(start + engine::Vec2{std::cos(a) * 2.5f - 2.5f, std::sin(a) * 2.5f}, true);
  }
  // Pieces start at z 0.2, so a value of 0 shows that this one was really taken up.
  state.counters["held_at_z"] = held.gameObject().position().z;
  // The pointer was never released, and the input state is static, so it would otherwise outlast
  // this level.
  engine::Input::Reset();
}
BENCHMARK(BM_TornPaperFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
