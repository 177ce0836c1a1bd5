// The first column-sorting level in the real game: booted headless, the shipped Sort_01
// loaded as the level manager loads it, the hand showing the first move until the player
// has made one, then the board sorted through the pointer until the result screen shows.

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/minigames/column_sort/minigame04.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/ui_game/ui_run.h"
#include "tools/levels/column_sort/solver.h"

namespace minigametest {
namespace {

using piecewise::MG04_DropZone;
using piecewise::Minigame01_Tutorial;
using piecewise::Minigame04;

bool HandShows() {
  return engine::World::Current().FindObjectOfType<Minigame01_Tutorial>() != nullptr;
}

// Drags the top item of `from` over the slot of `to` where it would land, and lets go.
void Move(uitest::UiRun& run, MG04_DropZone& from, MG04_DropZone& to) {
  const engine::Vec2 press = from.ListChildren.back()->gameObject().position().xy();
  const engine::Vec2 over = to.SlotPosition(static_cast<int>(to.ListChildren.size())).xy();
  run.DragAlong(press, over, 12);
  run.Seconds(0.6f);
}

TEST(ColumnSortGame, TheFirstLevelShowsTheMoveUntilItIsMadeAndIsWonByDrags) {
  uitest::UiRun run;
  ASSERT_TRUE(run.PlayLevel("Sort_01"));
  auto* game = engine::World::Current().FindObjectOfType<Minigame04>();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(HandShows()) << "the first level teaches the move";
  std::vector<MG04_DropZone*> columns = game->SceneColumns();

  // Picked up and let go where no other column is: nothing moved, the hand stays.
  MG04_DropZone* first = nullptr;
  for (MG04_DropZone* c : columns)
    if (!c->ListChildren.empty()) first = first ? first : c;
  ASSERT_NE(first, nullptr);
  const engine::Vec2 top = first->ListChildren.back()->gameObject().position().xy();
  run.DragAlong(top, {top.x, top.y + 5}, 12);
  run.Seconds(1);
  EXPECT_TRUE(HandShows()) << "no move was made";

  std::vector<std::vector<int>> board;
  std::vector<int> capacity;
  for (MG04_DropZone* c : columns) {
    board.emplace_back();
    for (const auto& item : c->ListChildren) board.back().push_back(item->type);
    capacity.push_back(c->count);
  }
  const auto way = piecewise::levels::ShortestSort(board, capacity);
  ASSERT_TRUE(way.has_value());
  ASSERT_FALSE(way->empty());
  for (std::size_t m = 0; m < way->size(); ++m) {
    Move(run, *columns[static_cast<std::size_t>((*way)[m].from)],
         *columns[static_cast<std::size_t>((*way)[m].to)]);
    EXPECT_FALSE(HandShows()) << "after move " << m + 1;
  }
  EXPECT_TRUE(game->won());
  EXPECT_TRUE(run.ResultAfterTheWin());
}

}  // namespace
}  // namespace minigametest
