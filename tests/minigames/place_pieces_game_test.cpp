// The first placing level in the real game: booted headless, the shipped Place_01 loaded as
// the level manager loads it, each piece dragged onto its spot through the pointer until the
// result screen shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/minigames/place_pieces/minigame07.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/ui_game/ui_run.h"

namespace minigametest {
namespace {

TEST(PlacePiecesGame, TheFirstPlacingLevelIsWonByDragsAndTheResultFollows) {
  uitest::UiRun run;
  ASSERT_TRUE(run.PlayLevel("Place_01"));  // past the first-launch advice
  auto* controller = engine::World::Current().FindObjectOfType<piecewise::Minigame07>();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->ListStage.size(), 1u);
  piecewise::MG07_Stage& stage = *controller->ListStage.front();
  ASSERT_GE(stage.ListItem.size(), 3u);
  EXPECT_FALSE(run.ui().pfb_Result->IsVisible());
  for (const auto& ref : stage.ListItem) {
    piecewise::MG07_DraggeableItem& piece = *ref;
    piecewise::MG07_DropZone* spot = stage.SpotOfType(piece.Type, true);
    ASSERT_NE(spot, nullptr);
    const engine::Vec2 from = piece.gameObject().position().xy();
    const engine::Vec2 to = spot->gameObject().position().xy();
    run.DragAlong(from, to, 20);
    run.Frames(30);  // released, the snap ends
    EXPECT_FALSE(piece.canDrag) << piece.gameObject().name();
  }
  EXPECT_TRUE(controller->won());
  EXPECT_TRUE(run.ResultAfterTheWin());
}

}  // namespace
}  // namespace minigametest
