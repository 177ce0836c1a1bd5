// The first column-matching level in the real game: booted headless, the shipped Match_01
// loaded as the level manager loads it, the search's moves dragged through the pointer
// until the result screen shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/minigames/match_columns/minigame10.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/ui_game/ui_run.h"
#include "tools/levels/match_columns/solver.h"

namespace minigametest {
namespace {

TEST(MatchColumnsGame, TheFirstMatchingLevelIsWonByDragsAndTheResultFollows) {
  uitest::UiRun run;
  ASSERT_TRUE(run.PlayLevel("Match_01"));  // past the first-launch advice
  auto* game = engine::World::Current().FindObjectOfType<piecewise::Minigame10>();
  ASSERT_NE(game, nullptr);
  piecewise::levels::MatchBoard board;
  for (const auto& z : game->zones()) {
    board.kinds.push_back(z->childrent ? z->childrent->type : 0);
    board.homes.push_back(z->type);
  }
  for (int i = 0; i < game->Columns(); ++i) {
    for (std::size_t z = 0; z < game->zones().size(); ++z) {
      if (game->zones()[z].get() == game->topDropZones[static_cast<std::size_t>(i)].get())
        board.top.push_back(static_cast<int>(z));
      if (game->zones()[z].get() == game->bottomDropZones[static_cast<std::size_t>(i)].get())
        board.bottom.push_back(static_cast<int>(z));
    }
  }
  board.rule = game->rule();
  const auto moves = piecewise::levels::SolveMatch(board);
  ASSERT_TRUE(moves.has_value());
  EXPECT_FALSE(run.ui().pfb_Result->IsVisible());
  for (const auto& m : *moves) {
    piecewise::MG10Dropzone& from = *game->zones()[static_cast<std::size_t>(m.from)];
    piecewise::MG10Dropzone& to = *game->zones()[static_cast<std::size_t>(m.to)];
    piecewise::MG10Dragable* item = from.childrent.get();
    ASSERT_NE(item, nullptr);
    const engine::Vec2 a = from.gameObject().position().xy(), b = to.gameObject().position().xy();
    run.DragAlong(a, b, 20);
    run.Frames(40);  // released, the flight ends
    EXPECT_EQ(item->parent.get(), &to) << item->gameObject().name();
  }
  EXPECT_TRUE(game->won());
  EXPECT_TRUE(run.ResultAfterTheWin());
}

}  // namespace
}  // namespace minigametest
