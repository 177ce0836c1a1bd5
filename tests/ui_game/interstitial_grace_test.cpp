// A new player's grace before the first interstitial, in the real game on the local ad
// network: levels won by the finger, the skip and the back button pressed, and the
// full-screen ad looked for where the network shows it.

#include "game/services/interstitial_grace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/log.h"
#include "game/core/constant.h"
#include "game/levels/level_manager.h"
#include "game/services/max_manager.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/screen_access.h"
#include "tests/services/ad_test_support.h"
#include "tests/store/store_test_support.h"
#include "tests/ui_game/strip_play.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

// Ads that load in half a second and always fill; the remote configuration is the shipped
// one unless a body is given.
class AdSettings {
 public:
  explicit AdSettings(const std::string& remoteBody = {}) {
    std::string json = R"({"simulated_ads": {"load_seconds": 0.5, "fill_rate": 1})";
    if (!remoteBody.empty()) {
      std::ofstream(remote_.path() / "remote.json") << remoteBody;
      json += R"(, "remote_config": "file:)" + (remote_.path() / "remote.json").string() + "\"";
    }
    config_.emplace(json + "}");
  }

 private:
  store_test::TempDir remote_;
  std::optional<adtest::UserConfig> config_;
};

// Log lines after the first `from` ones that hold `part`.
int LinesSince(std::size_t from, const std::string& part) {
  const auto lines = engine::Log::Lines();
  int n = 0;
  for (std::size_t i = from; i < lines.size(); ++i)
    n += lines[i].text.find(part) != std::string::npos;
  return n;
}

bool AdShowing(UiRun& run) {
  return run.Active("AdInterstitial");
}

void DismissAdvice(UiRun& run) {
  if (run.ui().pfb_Gameplay->DialogOpen()) {
    ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
  }
}

// Wins a sliding-strip level by the finger and goes on with the result's Next.
void WinAndGoOn(UiRun& run) {
  ASSERT_TRUE(run.PlayLevel("Strip_01"));
  SlideTheRestHome(run);
  run.Seconds(2);
  ASSERT_TRUE(run.ui().pfb_Result->IsVisible());
  ASSERT_TRUE(piecewise::MaxManager::Instance()->IsInterstitialReady())
      << "an ad is there: only the grace can hold it back";
  ASSERT_TRUE(run.Click("pfb_Result/Next"));
  run.Frames(3);
}

struct BackCase {
  friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  const char* remoteBody;  // empty: the shipped configuration
};

class BackOnTheFirstLevel : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackOnTheFirstLevel, AsksForNoInterstitial) {
  AdSettings settings(GetParam().remoteBody);
  UiRun run;
  DismissAdvice(run);
  run.Seconds(3);
  ASSERT_TRUE(piecewise::MaxManager::Instance()->IsInterstitialReady());
  ASSERT_EQ(piecewise::Levels()->LevelChapter(), 0);
  const std::size_t before = engine::Log::Lines().size();
  ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Back"));
  run.Seconds(2);
  EXPECT_FALSE(AdShowing(run));
  EXPECT_EQ(LinesSince(before, "Check intertitial ready"), 0) << "the ad manager was not asked";
  EXPECT_EQ(LinesSince(before, "Ads: no interstitial yet"), 0);
  EXPECT_EQ(piecewise::Levels()->LevelChapter(), 0);
}

INSTANTIATE_TEST_SUITE_P(Configurations, BackOnTheFirstLevel,
                         ::testing::Values(BackCase{"Shipped", ""},
                                           BackCase{"BuiltIn", R"({"Inter_time": 45})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InterstitialGrace, TheShippedConfigurationHoldsAdsBackUntilThreeWinsAndThreeMinutes) {
  AdSettings settings;
  UiRun run;
  DismissAdvice(run);
  ASSERT_EQ(piecewise::Constant::interMinWins, 3);
  ASSERT_EQ(piecewise::Constant::interMinSeconds, 180);
  run.Seconds(3);

  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));  // the very first skip
  run.Frames(3);
  EXPECT_FALSE(AdShowing(run)) << "no win yet";
  for (int win = 1; win <= 3; ++win) {
    WinAndGoOn(run);
    EXPECT_FALSE(AdShowing(run)) << "after win " << win << ", well inside three minutes";
  }
  const piecewise::InterstitialGrace& grace = piecewise::MaxManager::Instance()->grace();
  EXPECT_EQ(grace.Wins(), 3);
  ASSERT_LT(grace.PlaySeconds(), 170);

  run.Seconds(181 - static_cast<float>(grace.PlaySeconds()));
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  run.Frames(3);
  EXPECT_TRUE(AdShowing(run)) << "three wins and three minutes: the grace is over";
}

TEST(InterstitialGrace, TheBuiltInDefaultsShowTheFirstSkipsAdAsBefore) {
  AdSettings settings(R"({"Inter_time": 45})");
  UiRun run;
  DismissAdvice(run);
  EXPECT_EQ(piecewise::Constant::interMinWins, 0);
  EXPECT_EQ(piecewise::Constant::interMinSeconds, 0);
  run.Seconds(3);
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  run.Frames(3);
  EXPECT_TRUE(AdShowing(run));
}

TEST(InterstitialGrace, TheWinsAndSecondsPlayedAreKeptAcrossALaunch) {
  AdSettings settings;
  store_test::TempDir profile;
  {
    UiRun first(profile.path());
    DismissAdvice(first);
    ASSERT_TRUE(first.PlayLevel("Strip_01"));
    SlideTheRestHome(first);
    first.Seconds(20);
  }
  UiRun second(profile.path());
  const piecewise::InterstitialGrace& grace = piecewise::MaxManager::Instance()->grace();
  EXPECT_EQ(grace.Wins(), 1);
  EXPECT_GE(grace.PlaySeconds(), 20);
  EXPECT_LT(grace.PlaySeconds(), 40);
}

}  // namespace
}  // namespace uitest
