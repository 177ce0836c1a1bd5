// The how-to-play hand of a kind's first level waits for the player's own moves on the level:
// the press that closes the first launch's advice over it does not take it away.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/screen_rect.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "game/ui/gameplay_screen.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

struct HandCase {
  friend void PrintTo(const HandCase& c, std::ostream* os) { *os << c.scene; }
  const char* scene;
  int moves;  // presses on the level the hand stays for, the last one included
};

piecewise::Minigame01_Tutorial* Hand() {
  return engine::World::Current().FindObjectOfType<piecewise::Minigame01_Tutorial>();
}

// A press where the hand points, a short drag and the release.
void MoveWhereTheHandPoints(UiRun& run) {
  const engine::GameObject* hand = Hand()->gameObject().FindChild("Hand");
  ASSERT_TRUE(hand);
  const std::optional<engine::Vec2> at = engine::ScreenPointOf(*hand);
  ASSERT_TRUE(at);
  for (int step = 0; step <= 10; ++step) run.HoldAt(*at + engine::Vec2{8.0f * step, 0});
  run.Frames(2);
}

class TutorialHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(TutorialHand, StaysThroughTheFirstLaunchAdviceUntilThePlayerHasMoved) {
  UiRun run;
  piecewise::DialogManager& advice = *run.ui().pfb_Gameplay->DialogManager;
  ASSERT_TRUE(advice.isOpen()) << "the first launch's advice";
  engine::SceneLoader::Current().LoadAsync(GetParam().scene);
  run.Seconds(1);
  ASSERT_TRUE(advice.isOpen());
  ASSERT_TRUE(Hand()) << GetParam().scene << " shows the hand";

  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
  run.Frames(2);
  EXPECT_FALSE(advice.isOpen());
  ASSERT_TRUE(Hand()) << "the press on OK is no move";

  for (int move = 1; move < GetParam().moves; ++move) {
    MoveWhereTheHandPoints(run);
    ASSERT_TRUE(Hand()) << "after move " << move;
  }
  MoveWhereTheHandPoints(run);
  EXPECT_FALSE(Hand()) << "the player has made the move";
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, TutorialHand,
                         ::testing::Values(HandCase{"Level_01", 2}, HandCase{"Place_01", 1},
                                           HandCase{"Match_01", 1}, HandCase{"Join_01", 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

// A level won without the move that takes the hand away (by hints) celebrates on a board
// with no hand over it.
TEST(TutorialHandAtTheWin, EveryFirstLevelHidesItsHandOnceWon) {
  UiRun run;
  for (const char* scene : {"Level_01", "Sort_01", "Place_01", "Upright_01", "Strip_01", "Row_01",
                            "Join_01", "Pair_01", "Scroll_01", "Slide_01", "Match_01",
                            "Tiles_01"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(run.PlayLevel(scene));
    const engine::GameObject* hand = engine::World::Current().FindByPath(
        std::string(scene) + "/" + piecewise::Minigame::kHowToPlayName);
    ASSERT_TRUE(hand && hand->activeInHierarchy()) << "the first level shows its hand";
    piecewise::Minigame* level = engine::World::Current().FindObjectOfType<piecewise::Minigame>();
    ASSERT_TRUE(level);
    level->OnWin();
    EXPECT_FALSE(hand->activeInHierarchy());
  }
}

}  // namespace
}  // namespace uitest
