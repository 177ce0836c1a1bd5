// The ad overlays in the real game: booted headless from the shipped content, the boot
// scene's ad manager loads its ads, the level change's request shows an interstitial,
// and the script closes it by the path a player's tap would hit.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/runner/headless_runner.h"
#include "engine/scene/world.h"
#include "engine/services/analytics_sink.h"
#include "game/levels/interstitial_requester.h"
#include "game/services/max_manager.h"
#include "tests/services/ad_test_support.h"
#include "tests/store/store_test_support.h"

namespace adscenario {
namespace {

using adtest::UserConfig;

TEST(AdScenarioTest, TheLevelChangeShowsAnInterstitialThatTheCloseButtonCloses) {
  // The built-in rules, without the shipped configuration's grace for a new player.
  store_test::TempDir remote;
  std::ofstream(remote.path() / "remote.json") << R"({"Inter_time": 45})";
  UserConfig config(R"({"ads": {"interstitial_ad_unit": "00000000000000aa",
                                "rewarded_ad_unit": "00000000000000bb",
                                "banner_ad_unit": "00000000000000cc"},
                        "simulated_ads": {"load_seconds": 0.5, "fill_rate": 1},
                        "remote_config": "file:)" +
                    (remote.path() / "remote.json").string() + R"("})");
  store_test::TempDir profile;
  piecewise::HeadlessOptions o;
  o.contentDir = PIECEWISE_CONTENT_DIR;
  o.profileDir = profile.path();
  o.scriptName = "ads.jsonl";
  o.scriptLines = std::vector<std::string>{
      R"({"frames": 60})", R"({"click": "DontDestroyOnLoad/AdInterstitial/Panel/CloseButton"})",
      R"({"frames": 2})"};
  piecewise::HeadlessRunner runner(o);
  ASSERT_TRUE(runner.Boot().ok());
  ASSERT_TRUE(runner.Step().ok());
  piecewise::MaxManager* ads = piecewise::MaxManager::Instance();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->IsInterstitialReady());
  EXPECT_NE(engine::World::Current().FindByPath("DontDestroyOnLoad/AdBanner/Strip"), nullptr);

  piecewise::InterstitialRequester::Request();
  ASSERT_NE(engine::World::Current().FindByPath("DontDestroyOnLoad/AdInterstitial"), nullptr);
  piecewise::RunStatus click = runner.Step();
  ASSERT_TRUE(click.ok()) << click.message;
  ASSERT_TRUE(runner.Step().ok());
  EXPECT_EQ(engine::World::Current().FindByPath("DontDestroyOnLoad/AdInterstitial"), nullptr);
  EXPECT_TRUE(ads->isBlockInter);

  std::vector<std::string> formats;
  for (const auto& e : engine::AnalyticsSink::Current().Events())
    if (e.name == "ad_impression") formats.push_back(std::get<std::string>(e.parameters[3].value));
  EXPECT_EQ(formats, (std::vector<std::string>{"BANNER", "INTER"}));
}

}  // namespace
}  // namespace adscenario
