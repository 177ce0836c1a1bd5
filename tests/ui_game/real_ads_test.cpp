// The screens' rewarded ads through the real ad manager and the local ad network: a player
// with no hints watches an ad from the hint panel and gets the hints, and one who closes
// the ad early gets none.

#include <gtest/gtest.h>

#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

struct RewardCase {
  friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  float watchSeconds;  // before the close button is pressed
  int hintsAfter;
};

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
  run.Seconds(GetParam().watchSeconds);
  ASSERT_TRUE(run.Click("AdRewarded/Panel/CloseButton"));
  run.Frames(5);
  EXPECT_EQ(run.progress().HintNum(), GetParam().hintsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealRewardedAds,
                         ::testing::Values(RewardCase{"Watched", 5.5f, 2},
                                           RewardCase{"ClosedEarly", 1.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uitest
