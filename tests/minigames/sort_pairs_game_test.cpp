// The first pair-sorting level in the real game: booted headless, the shipped Pair_01
// loaded as the level manager loads it, its items carried through the pointer into pairs
// until the result screen shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/minigames/sort_pairs/minigame09.h"
#include "game/minigames/sort_pairs/minigame09_tutorial.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/ui_game/ui_run.h"

namespace minigametest {
namespace {

using piecewise::MG09_DragableItem;
using piecewise::MG09_Dropzone;

engine::Vec2 OnScreen(engine::Vec2 world) {
  return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

// The player's next move: the partner of a lone item into its zone, or, with no lone item,
// the second item of a mixed zone into an empty one.
bool NextMove(piecewise::Minigame09& game, MG09_DragableItem*& item, MG09_Dropzone*& to) {
  for (const auto& zone : game.dropzones) {
    const auto items = zone->Items();
    if (items.size() != 1) continue;
    for (const auto& other : game.dragableItems)
      if (other.get() != items.front() && other->type == items.front()->type) {
        item = other.get();
        to = zone.get();
        return true;
      }
  }
  for (const auto& zone : game.dropzones) {
    if (!zone->IsFullSlot() || zone->IsDone()) continue;
    for (const auto& empty : game.dropzones)
      if (empty->Items().empty()) {
        item = zone->Items().back();
        to = empty.get();
        return true;
      }
  }
  return false;
}

TEST(SortPairsGame, TheFirstPairLevelIsWonByDragsAndTheResultFollows) {
  uitest::UiRun run;
  ASSERT_TRUE(run.PlayLevel("Pair_01"));  // past the first-launch advice
  auto* game = engine::World::Current().FindObjectOfType<piecewise::Minigame09>();
  ASSERT_NE(game, nullptr);
  ASSERT_GE(game->dragableItems.size(), 4u);
  ASSERT_NE(engine::World::Current().FindObjectOfType<piecewise::Minigame09Tutorial>(), nullptr)
      << "the first level teaches the move";
  EXPECT_FALSE(game->IsWin());
  EXPECT_FALSE(run.ui().pfb_Result->IsVisible());
  int moves = 0;
  MG09_DragableItem* item = nullptr;
  MG09_Dropzone* to = nullptr;
  while (!game->won() && moves < 20 && NextMove(*game, item, to)) {
    ++moves;
    const engine::Vec2 from = item->gameObject().position().xy();
    const engine::Vec2 target = to->gameObject().position().xy();
    for (int s = 0; s <= 12; ++s)
      run.HoldAt(OnScreen(from + (target - from) * (static_cast<float>(s) / 12)));
    run.HoldAt(OnScreen(target));
    run.Seconds(1);  // released, the flight ends
    EXPECT_EQ(item->dropzoneParent.get(), to) << item->gameObject().name();
  }
  EXPECT_TRUE(game->won());
  EXPECT_EQ(engine::World::Current().FindObjectOfType<piecewise::Minigame09Tutorial>(), nullptr)
      << "the hand has gone";
  EXPECT_TRUE(run.ResultAfterTheWin());
}

}  // namespace
}  // namespace minigametest
