// Every shipped level on phones of three shapes: each piece and item the player can touch
// shows whole, clear of the gameplay screen's bars and of the banner, and on the reference
// screen it is large enough to take a finger.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_rect.h"
#include "game/core/play_area.h"
#include "game/minigames/contract/play_area_clamp.h"
#include "tests/ui_game/ui_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::Vec2;

struct Shape {
  const char* name;
  Vec2 screen;
};

const Shape kShapes[] = {
    {"Phone9x19_5", {1080, 2340}},
    {"Reference9x16", {1080, 1920}},
    {"Tablet3x4", {1536, 2048}},
};

// Scene names of the shipped levels: every scene but the boot scene and the sandbox.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(PIECEWISE_CONTENT_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".json" && name != "Boot" && name != "Sandbox")
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

Rect ScreenRectOfWorld(const Rect& world) {
  const engine::Camera& camera = *engine::Camera::main();
  const Vec2 a = camera.WorldToScreenPoint({world.x, world.y, 0}).xy();
  const Vec2 b = camera.WorldToScreenPoint({world.x + world.w, world.y + world.h, 0}).xy();
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "[" << r.x << ", " << r.y << "] .. [" << r.x + r.w << ", " << r.y + r.h << "]";
  return out.str();
}

// What the player can touch in the level: every object of the level scene with a collider
// (pieces, items, drop spots and buttons of the puzzle take presses through theirs) or a
// picture that catches touches (the pieces of the kinds laid out as UI).
std::vector<const engine::GameObject*> Touchables() {
  std::vector<const engine::GameObject*> out;
  engine::Scene* scene = engine::World::Current().activeScene();
  if (!scene) return out;
  for (const auto& root : scene->roots())
    if (root && !root->IsDestroyed()) {
      for (engine::Collider2D* collider : root->GetComponentsInChildren<engine::Collider2D>())
        out.push_back(&collider->gameObject());
      for (engine::Graphic* graphic : root->GetComponentsInChildren<engine::Graphic>())
        if (graphic->raycastTarget) out.push_back(&graphic->gameObject());
    }
  return out;
}

// The screen band between the top bar's lower edge and the bottom bar's upper edge.
struct Band {
  float bottom = 0, top = 0;
};
std::optional<Band> FreeBand() {
  const engine::GameObject* topBar =
      engine::World::Current().FindByPath(uitest::Screen("pfb_Gameplay/TopBar"));
  const engine::GameObject* bottomBar =
      engine::World::Current().FindByPath(uitest::Screen("pfb_Gameplay/BottomBar"));
  if (!topBar || !bottomBar) return std::nullopt;
  const auto top = engine::ScreenRectOf(*topBar);
  const auto bottom = engine::ScreenRectOf(*bottomBar);
  if (!top || !bottom) return std::nullopt;
  return Band{bottom->y + bottom->h, top->y};
}

class EveryLevelOnShape : public ::testing::TestWithParam<Shape> {};

TEST_P(EveryLevelOnShape, EveryPieceShowsWholeBetweenTheBars) {
  const Shape shape = GetParam();
  uitest::UiRun run({}, shape.screen);
  const std::vector<std::string> levels = ShippedLevels();
  ASSERT_GT(levels.size(), 100u);
  constexpr float kSlack = 0.5f;  // screen pixels of rounding
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(run.PlayLevel(level));
    const std::optional<Band> band = FreeBand();
    ASSERT_TRUE(band);
    // The whole play area shows in the band, and no narrower than the screen allows.
    const Rect area = ScreenRectOfWorld(piecewise::PlayArea::World());
    EXPECT_GE(area.x, -kSlack);
    EXPECT_LE(area.x + area.w, shape.screen.x + kSlack);
    EXPECT_GE(area.y, band->bottom - kSlack) << "play area " << Describe(area);
    EXPECT_LE(area.y + area.h, band->top + kSlack) << "play area " << Describe(area);
    const std::vector<const engine::GameObject*> touchables = Touchables();
    EXPECT_FALSE(touchables.empty());
    for (const engine::GameObject* piece : touchables) {
      const std::optional<Rect> drawn = piecewise::DrawnWorldBounds(*piece);
      if (!drawn) continue;
      const Rect r = ScreenRectOfWorld(*drawn);
      const std::string where = engine::World::PathOf(*piece) + " at " + Describe(r);
      EXPECT_GE(r.x, -kSlack) << where;
      EXPECT_LE(r.x + r.w, shape.screen.x + kSlack) << where;
      EXPECT_GE(r.y, band->bottom - kSlack) << where << " under the bottom bar";
      EXPECT_LE(r.y + r.h, band->top + kSlack) << where << " under the top bar";
      if (shape.screen == Vec2{1080, 1920}) {
        EXPECT_GE(std::min(r.w, r.h), 100 - kSlack) << where << " too small for a finger";
      }
    }
  }
}

TEST(ScreenResize, TheCameraFollowsTheNewShapeAtTheNextFrame) {
  uitest::UiRun run;
  ASSERT_TRUE(run.PlayLevel("Place_05"));
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    engine::Camera::SetScreenSize(shape.screen);
    run.Frames(1);
    const std::optional<Band> band = FreeBand();
    ASSERT_TRUE(band);
    const Rect area = ScreenRectOfWorld(piecewise::PlayArea::World());
    EXPECT_GE(area.x, -0.5f);
    EXPECT_LE(area.x + area.w, shape.screen.x + 0.5f);
    EXPECT_GE(area.y, band->bottom - 0.5f);
    EXPECT_LE(area.y + area.h, band->top + 0.5f);
    // As large as the room allows: it spans the width or the whole band.
    EXPECT_TRUE(area.w > shape.screen.x - 1 || area.h > band->top - band->bottom - 1);
  }
  engine::Camera::SetScreenSize({1080, 1920});
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryLevelOnShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
