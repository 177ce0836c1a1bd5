// The first joining level in the real game: booted headless, the shipped Join_01 loaded as
// the level manager loads it, its pieces dragged onto each other through the pointer until
// the result screen shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/minigames/join_pieces/minigame06.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/ui_game/ui_run.h"

namespace minigametest {
namespace {

TEST(JoinPiecesGame, TheFirstJoiningLevelIsWonByDragsAndTheResultFollows) {
  uitest::UiRun run;
  ASSERT_TRUE(run.PlayLevel("Join_01"));  // past the first-launch advice
  auto* controller = engine::World::Current().FindObjectOfType<piecewise::Minigame06>();
  ASSERT_NE(controller, nullptr);
  ASSERT_FALSE(controller->ListMG06_Stage.empty());
  piecewise::MG06_Stage& stage = *controller->ListMG06_Stage.front();
  const auto pieces = stage.Pieces();
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_FALSE(run.ui().pfb_Result->IsVisible());
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    piecewise::MG06_DraggeableItem& lower = *pieces[k - 1];
    piecewise::MG06_DraggeableItem& upper = *pieces[k];
    const engine::Vec2 from = upper.gameObject().position().xy();
    const engine::Vec2 to = from + (lower.groupHolder()->position().xy() - upper.groupHolder()->position().xy());
    run.DragAlong(from, to, 20);
    run.Frames(30);  // released, the glide ends
    EXPECT_TRUE(upper.SameGroup(lower)) << upper.gameObject().name();
  }
  EXPECT_TRUE(controller->won());
  EXPECT_TRUE(run.ResultAfterTheWin());
}

}  // namespace
}  // namespace minigametest
