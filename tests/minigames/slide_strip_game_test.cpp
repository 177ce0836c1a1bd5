// A sliding-strip level in the real game: booted headless with its screens, the first
// shipped level of the kind loaded as the game loads levels, each strip slid home by the
// finger through the input path, and the result screen shown after the win.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/minigames/slide_strip/cover_dragable.h"
#include "game/minigames/slide_strip/minigame03.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/ui_game/ui_run.h"

namespace minigametest {
namespace {

engine::Vec2 ToScreen(engine::Vec2 world) {
  return engine::Camera::main()->WorldToScreenPoint({world, 0}).xy();
}

TEST(SlideStripGame, TheFirstLevelIsPlayedByTheFingerToTheResultScreen) {
  uitest::UiRun run;
  ASSERT_TRUE(run.PlayLevel("Strip_01"));  // past the first-launch advice
  auto* controller = engine::World::Current().FindObjectOfType<piecewise::Minigame03>();
  ASSERT_NE(controller, nullptr);
  ASSERT_GE(controller->listCoverDrag.size(), 2u);
  EXPECT_NE(engine::World::Current().FindByPath("Strip_01/Tutorial"), nullptr);
  EXPECT_FALSE(controller->won()) << "no level starts won";

  for (const auto& cover : controller->listCoverDrag) {
    ASSERT_TRUE(cover);
    const engine::Vec2 frame = cover->gameObject().position().xy();
    for (int stroke = 0; stroke < 6 && !cover->IsDone(); ++stroke) {
      const float need = cover->RightStripX() - cover->cover->gameObject().position().x;
      const float finger = std::clamp(need * piecewise::CoverDragable::kDragDivisor, -7.0f, 7.0f);
      const float from = frame.x - finger / 2;
      for (int i = 0; i <= 30; ++i)
        run.HoldAt(ToScreen({from + finger * static_cast<float>(i) / 30, frame.y}));
      run.Frames(1);  // let go
    }
    EXPECT_TRUE(cover->IsDone()) << cover->gameObject().name();
    EXPECT_EQ(engine::World::Current().FindByPath("Strip_01/Tutorial"), nullptr)
        << "the hand went at the first press";
  }
  run.Seconds(2.5f);  // the last strip settles, the board celebrates, the result comes
  EXPECT_TRUE(controller->won());
  EXPECT_TRUE(run.ui().pfb_Result->IsVisible());
  EXPECT_FALSE(run.ui().pfb_Gameplay->IsVisible());
}

}  // namespace
}  // namespace minigametest
