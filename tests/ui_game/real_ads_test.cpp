// The screens' rewarded ads through the real ad manager and the local ad network: a player
// with no hints watches an ad from the hint panel and gets the hints (and the panel no
// longer says they are out of them), and one who closes the ad early gets none. The house
// ad itself tells of every kind of puzzle in the game.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/ui/gameplay_screen.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

struct RewardCase {
  friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  float watchSeconds;  // before the close button is pressed
  int hintsAfter;
  const char* titleAfter;  // of the hint panel
};

// How the house ad speaks of each kind of puzzle.
constexpr const char* kEveryKind[] = {
    "torn paper",       "rows and slides", "strips and patterns", "sort the columns",
    "pictures upright", "join the pieces", "fit pieces in place", "tiles of a grid",
    "sort pairs",       "match columns"};

class RealRewardedAds : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RealRewardedAds, TheHintPanelGrantsHintsOnlyForAWatchedAd) {
  UiRun run;
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok")) << "the first launch's sound advice";
  run.progress().SetHintNum(0);
  run.Seconds(8);  // the network loads its ads (a failed load is retried after 2 s)

  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
  ASSERT_TRUE(run.Active("pfb_Gameplay/HintPanel"));
  ASSERT_TRUE(run.Click("pfb_Gameplay/HintPanel/Box/WatchAd"));
  ASSERT_TRUE(run.Active("AdRewarded")) << "the rewarded overlay is up";
  const engine::GameObject* body =
      engine::World::Current().FindByPath(Screen("AdRewarded/Panel/Body"));
  ASSERT_TRUE(body);
  const std::string told = body->GetComponent<engine::Text>()->text;
  for (const char* kind : kEveryKind) EXPECT_NE(told.find(kind), std::string::npos) << kind;
  run.Seconds(GetParam().watchSeconds);
  ASSERT_TRUE(run.Click("AdRewarded/Panel/CloseButton"));
  run.Frames(5);
  EXPECT_EQ(run.progress().HintNum(), GetParam().hintsAfter);
  EXPECT_TRUE(run.Active("pfb_Gameplay/HintPanel"));
  EXPECT_EQ(run.ui().pfb_Gameplay->hintPanel->titleTxt->text, GetParam().titleAfter);
  EXPECT_EQ(run.ui().pfb_Gameplay->hintPanel->hintTxt->text, std::to_string(GetParam().hintsAfter));
}

INSTANTIATE_TEST_SUITE_P(Cases, RealRewardedAds,
                         ::testing::Values(RewardCase{"Watched", 5.5f, 2, "Hints ready!"},
                                           RewardCase{"ClosedEarly", 1.0f, 0, "Out of hints!"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uitest
