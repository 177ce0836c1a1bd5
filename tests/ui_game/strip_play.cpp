/*
 * Plays the sliding-strip level through the pointer. Each unfinished strip gets up to six strokes,
 * and every stroke is measured afresh from the distance the strip still has to go, so a way too
 * long for one stroke is finished by the next.
 */
#include "tests/ui_game/strip_play.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/minigames/slide_strip/cover_dragable.h"

namespace uitest {
namespace {

engine::Vec2 ToScreen(engine::Vec2 world) {
  return engine::Camera::main()->WorldToScreenPoint({world, 0}).xy();
}

// One finger stroke along the strip towards its place.
void Stroke(UiRun& run, piecewise::CoverDragable& cover) {
  const engine::Vec2 frame = cover.gameObject().position().xy();
  const float need = cover.RightStripX() - cover.cover->gameObject().position().x;
  // The finger travels kDragDivisor times the distance still needed, cut to 7 world units either
  // way. The sign of the need gives the direction.
  const float finger = std::clamp(need * piecewise::CoverDragable::kDragDivisor, -7.0f, 7.0f);
  const float from = frame.x - finger / 2;
  for (int i = 0; i <= 30; ++i)
    run.HoldAt(ToScreen({from + finger * static_cast<float>(i) / 30, frame.y}));
  run.Frames(1);  // let go
}

}  // namespace

piecewise::Minigame03& StripLevel() {
  auto* level = engine::World::Current().FindObjectOfType<piecewise::Minigame03>();
  EXPECT_NE(level, nullptr);
  return *level;
}

void SlideTheRestHome(UiRun& run) {
  for (const auto& cover : StripLevel().listCoverDrag) {
    for (int stroke = 0; stroke < 6 && !cover->IsDone(); ++stroke) Stroke(run, *cover);
    ASSERT_TRUE(cover->IsDone()) << cover->gameObject().name();
  }
}

}  // namespace uitest
