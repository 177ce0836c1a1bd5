// The ad manager on the local ad network: the interstitial gate and its interval, loads
// with no ad ready, the retry back-off, rewarded ads watched to the end or closed early,
// the two revenue events of every impression, and the overlays a player (or a script)
// closes by their buttons.

#include "game/services/ad_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/services/analytics_sink.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/constant.h"
#include "game/levels/interstitial_requester.h"
#include "tests/services/ad_test_support.h"

namespace adtest {
namespace {

using engine::AdFormat;
using piecewise::Constant;

// Initialised and every format loaded once.
void Ready(AdRun& run) {
  // A failed ASSERT leaves only this helper, and the calling test runs on; the same holds for
  // Click.
  run.Frames(2);
  run.Seconds(0.6);
  ASSERT_TRUE(run.ads().IsInterstitialReady());
}

// Runs the button's handler directly, with no pointer position or hit test. Callers then run a
// frame before they look at the result.
void Click(const std::string& path) {
  engine::GameObject* object = engine::World::Current().FindByPath(path);
  ASSERT_NE(object, nullptr) << path;
  auto* button = object->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << path;
  button->onClick.Invoke();
}

TEST(AdManagerTest, AdManagerIsTheSameObjectAndTheLevelChangeRequestReachesIt) {
  AdRun run;
  EXPECT_EQ(piecewise::AdManager::Instance(), &run.ads());
  Ready(run);
  // The requester is handed no manager, so the ad can only appear if it finds the shared instance
  // by itself.
  piecewise::InterstitialRequester::Request();
  EXPECT_TRUE(run.network().IsShowing(AdFormat::Interstitial));
  EXPECT_TRUE(run.ads().isBlockInter);
  EXPECT_TRUE(piecewise::MaxManager::isBlockGoogleOpenAdsOnce);
}

TEST(AdManagerTest, OneInterstitialPerIntervalAndTheNextOnlyWhenLoaded) {
  AdRun run;
  Ready(run);
  run.ads().ShowInterstitial();
  ASSERT_TRUE(run.network().IsShowing(AdFormat::Interstitial));
  run.Frames(1);
  EXPECT_EQ(run.LogCount("Display"), 1);
  Click("DontDestroyOnLoad/AdInterstitial/Panel/CloseButton");
  run.Frames(1);
  EXPECT_FALSE(run.network().IsShowing(AdFormat::Interstitial));
  run.Seconds(0.6);
  // With an ad known to be loaded, the refusal below can only come from the interval.
  ASSERT_TRUE(run.ads().IsInterstitialReady()) << "the close loads the next ad";

  // With the 0.6 s above, about 10.6 s have passed since the show.
  run.Seconds(10);
  run.ads().ShowInterstitial();
  EXPECT_FALSE(run.network().IsShowing(AdFormat::Interstitial)) << "still within 45 s";
  // Still 1 after the second call, so the interval is tested before the readiness check that
  // writes this line.
  EXPECT_EQ(run.LogCount("Check intertitial ready"), 1) << "a blocked call returns at once";

  // 0.6 + 10 + 35.1 = 45.7 s since the show, just past the interval.
  run.Seconds(35.1);
  EXPECT_FALSE(run.ads().isBlockInter);
  run.ads().ShowInterstitial();
  EXPECT_TRUE(run.network().IsShowing(AdFormat::Interstitial));
}

TEST(AdManagerTest, TheIntervalInForceAtTheShowIsTheOneCounted) {
  // openAfter lies slightly past the interval; for an interval of 0 it is a single frame at 60 a
  // second.
  struct Case {
    std::int64_t interval;
    double openAfter;
  };
  for (const Case c : {Case{30, 30.05}, Case{0, 1.0 / 60}, Case{2, 2.05}}) {
    AdRun run;
    Ready(run);
    // Set before the show, which is when the interval is taken.
    Constant::blockInterTime = c.interval;
    run.ads().ShowInterstitial();
    // Holds for an interval of 0 too: the show sets the block, and a later frame lifts it.
    ASSERT_TRUE(run.ads().isBlockInter);
    if (c.interval > 0) {
      // For an interval of 30 this looks at 29.85 s, when the block must still hold. An interval
      // of 0 has no such moment, so it is skipped.
      run.Seconds(c.openAfter - 0.2);
      EXPECT_TRUE(run.ads().isBlockInter) << c.interval;
    }
    run.Seconds(c.openAfter);
    EXPECT_FALSE(run.ads().isBlockInter) << c.interval;
  }
}

TEST(AdManagerTest, AShowWithNoAdLoadedAsksForALoadWithoutBlocking) {
  AdRun run;
  // Scripted before the first frame, so that the very first load is the one that fails.
  run.network().ScriptLoads(AdFormat::Interstitial, {false});
  run.Frames(2);
  run.Seconds(0.6);
  ASSERT_FALSE(run.ads().IsInterstitialReady());
  // No frame runs between this count and the check after the show, so the extra request comes from
  // ShowInterstitial itself and not from the timed retry.
  int before = run.network().LoadRequests(AdFormat::Interstitial);
  run.ads().ShowInterstitial();
  EXPECT_FALSE(run.ads().isBlockInter);
  EXPECT_EQ(run.LogCount("Interstitial failed"), 1);
  EXPECT_EQ(run.network().LoadRequests(AdFormat::Interstitial), before + 1);

  bool called = false;
  // With nothing to show, the callback is dropped, not called with a failure.
  run.ads().ShowInterstitial([&] { called = true; });
  EXPECT_FALSE(called);
  // The delayed variant normally holds its block until the ad closes. With no ad there is no close
  // to release it, so it must not block at all.
  run.ads().ShowInterstitialAdDelay();
  EXPECT_FALSE(run.ads().isBlockInter);
}

TEST(AdManagerTest, FailedLoadsBackOffToSixtyFourSecondsAndASuccessResetsIt) {
  AdRun run;
  // Each load takes the next answer: seven failures, one success, then a failure for the reload
  // that follows the close.
  run.network().ScriptLoads(AdFormat::Interstitial,
                            {false, false, false, false, false, false, false, true, false});
  run.Frames(2);
  const std::vector<double> delays{2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < delays.size(); ++i) {
    // retryAttemptInter counts failures in a row, so it equals the number of this round.
    const int failures = static_cast<int>(i + 1);
    // Measured from the frame of the failure.
    for (int f = 0; f < 120 && run.ads().retryAttemptInter != failures; ++f) run.Frames(1);
    // The wait above gives up after 120 frames, and this catches the case where the failure never
    // came.
    ASSERT_EQ(run.ads().retryAttemptInter, failures);
    int requests = run.network().LoadRequests(AdFormat::Interstitial);
    // Brackets the delay: no request 0.05 s before it is due, and exactly one by 0.05 s after.
    run.Seconds(delays[i] - 0.05);
    EXPECT_EQ(run.network().LoadRequests(AdFormat::Interstitial), requests)
        << "failure " << failures;
    run.Seconds(0.1);
    EXPECT_EQ(run.network().LoadRequests(AdFormat::Interstitial), requests + 1)
        << "failure " << failures;
  }
  run.Seconds(0.55);
  EXPECT_EQ(run.ads().retryAttemptInter, 0) << "the eighth load succeeded";
  EXPECT_EQ(run.LogCount("Load failed"), 7);
  EXPECT_EQ(run.LogCount("Load"), 1);

  run.ads().ShowInterstitial();
  // Closes through the network, without the overlay's button.
  run.network().Close(AdFormat::Interstitial);
  run.Frames(1);
  for (int f = 0; f < 120 && run.ads().retryAttemptInter != 1; ++f) run.Frames(1);
  ASSERT_EQ(run.ads().retryAttemptInter, 1) << "the reload fails";
  int requests = run.network().LoadRequests(AdFormat::Interstitial);
  // Had the count not been reset, the next request would come only after 64 s.
  run.Seconds(2.05);
  EXPECT_EQ(run.network().LoadRequests(AdFormat::Interstitial), requests + 1) << "back to 2 s";
}

TEST(AdManagerTest, RetryDelayDoublesUpToSixtyFour) {
  // Two to the power of the failure count, capped at 64: 3 gives 8, while 7 would give 128 and
  // stays at 64. The entry for 40 checks that a large count keeps to the cap.
  const std::vector<std::pair<int, float>> table{{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                                 {5, 32}, {6, 64}, {7, 64}, {40, 64}};
  for (auto [failures, seconds] : table)
    EXPECT_EQ(piecewise::MaxManager::RetryDelay(failures), seconds) << failures;
}

TEST(AdManagerTest, RewardedAdWatchedToTheEndCallsBackOnceAndBlocksInterstitials) {
  AdRun run;
  Ready(run);
  int granted = 0;
  // A false result adds 100, so a total of 1 proves one single call, made with true.
  run.ads().ShowRewardAd([&](bool ok) { granted += ok ? 1 : 100; });
  ASSERT_TRUE(run.network().IsShowing(AdFormat::Rewarded));
  run.Seconds(1.0);
  auto* countdown =
      engine::World::Current().FindByPath("DontDestroyOnLoad/AdRewarded/Panel/Countdown");
  ASSERT_NE(countdown, nullptr);
  // One second has run and two are left, so the ad lasts 3 s.
  EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, "Reward in 2 s");
  run.Seconds(2.1);
  // The reward is granted at 3.1 s while the ad is still open; the close below must not grant it
  // again.
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(run.ads().isEarnedReward);
  Click("DontDestroyOnLoad/AdRewarded/Panel/CloseButton");
  run.Frames(1);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(run.ads().isEarnedReward);
  EXPECT_TRUE(run.ads().isBlockInter) << "a watched reward blocks interstitials for an interval";
  run.Seconds(45.05);
  EXPECT_FALSE(run.ads().isBlockInter);
}

TEST(AdManagerTest, RewardedAdClosedEarlyOrNotLoadedNeverCallsBack) {
  AdRun run;
  // The first load fails, and the retry gets an ad.
  run.network().ScriptLoads(AdFormat::Rewarded, {false, true});
  run.Frames(2);
  run.Seconds(0.6);
  bool called = false;
  int before = run.network().LoadRequests(AdFormat::Rewarded);
  run.ads().ShowRewardAd([&](bool) { called = true; });
  EXPECT_FALSE(run.network().IsShowing(AdFormat::Rewarded));
  EXPECT_GT(run.network().LoadRequests(AdFormat::Rewarded), before) << "a load is requested";
  EXPECT_FALSE(run.ads().IsRewardReady());

  run.Seconds(2.6);  // the retry after 2 s fills
  ASSERT_TRUE(run.ads().IsRewardReady());
  run.ads().ShowRewardAd([&](bool) { called = true; });
  run.Seconds(1.0);
  // Closed 1 s into an ad whose reward takes 3 s.
  run.network().Close(AdFormat::Rewarded);
  // Long enough for a countdown that survived the close to run out and call back, and for the next
  // ad to load.
  run.Seconds(5);
  EXPECT_FALSE(called);
  EXPECT_FALSE(run.ads().isBlockInter) << "no reward, no block";
  EXPECT_TRUE(run.ads().IsRewardReady()) << "the close loaded the next one";
}

TEST(AdManagerTest, EveryImpressionLogsAdMaxThenAdImpressionWithTheSameSixParameters) {
  AdRun run;
  Ready(run);
  // The banner was shown by the set-up: its impression is the first pair.
  std::vector<std::string> names = run.EventNames();
  ASSERT_EQ(names, (std::vector<std::string>{"ad_max", "ad_impression"}));
  run.ads().ShowInterstitial();
  // A frame after each show lets its events be logged before the next ad starts, which fixes the
  // order of the pairs.
  run.Frames(1);
  run.ads().ShowRewardAd([](bool) {});
  run.Frames(1);
  const auto events = engine::AnalyticsSink::Current().Events();
  ASSERT_EQ(events.size(), 6u);
  const std::vector<std::string> formats{"BANNER", "INTER", "REWARDED"};
  for (std::size_t i = 0; i < 3; ++i) {
    // Impression i owns events 2 * i and 2 * i + 1, so the interstitial, i = 1, has events 2 and
    // 3.
    const auto& max = events[2 * i];
    const auto& impression = events[2 * i + 1];
    EXPECT_EQ(max.name, "ad_max");
    EXPECT_EQ(impression.name, "ad_impression");
    EXPECT_EQ(max.parameters, impression.parameters);
    ASSERT_EQ(max.parameters.size(), 6u);
    const std::vector<std::string> order{"ad_platform", "ad_source", "ad_unit_name",
                                         "ad_format",   "value",     "currency"};
    // The order is checked first because the lines below read the parameters by index.
    for (std::size_t p = 0; p < 6; ++p) EXPECT_EQ(max.parameters[p].name, order[p]);
    EXPECT_EQ(std::get<std::string>(max.parameters[0].value), "AppLovin");
    EXPECT_EQ(std::get<std::string>(max.parameters[1].value), "HouseAds");
    EXPECT_EQ(std::get<std::string>(max.parameters[3].value), formats[i]);
    // std::get throws when the variant holds another type, so this also checks that the value is
    // sent as a double and not as text.
    EXPECT_DOUBLE_EQ(std::get<double>(max.parameters[4].value), 0.0125);
    EXPECT_EQ(std::get<std::string>(max.parameters[5].value), "USD");
  }
  EXPECT_EQ(std::get<std::string>(events[2].parameters[2].value), "1111222233334444");
  // One line per impression, though each impression sends two events.
  EXPECT_EQ(run.LogCount("Log event ad revenue"), 3);
}

TEST(AdManagerTest, BannerStaysAtTheBottomAndNoIdentifierReachesTheLog) {
  AdRun run;
  Ready(run);
  EXPECT_TRUE(run.network().IsShowing(AdFormat::Banner));
  engine::GameObject* strip = engine::World::Current().FindByPath("DontDestroyOnLoad/AdBanner/Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(run.ads().GetBannerHeight(), 150);
  EXPECT_FLOAT_EQ(strip->GetComponent<engine::RectTransform>()->sizeDelta().y, 150)
      << "the strip is as tall as the height reported to the screens";
  EXPECT_EQ(run.LogCount("Load ad: BANNER"), 1);
  run.ads().ShowInterstitial();
  run.ads().ShowRewardAd([](bool) {});
  // Lets both ads run for a while, so that the log searched below covers more than the moment of
  // the show.
  run.Seconds(4);
  const engine::ServicesConfig config = TestConfig();
  // Searches every line logged so far, so the ads have to be shown before this loop. An empty
  // identifier would match every line and fail the check, so all three must be set in the
  // configuration.
  for (const auto& line : engine::Log::Lines())
    for (const std::string& secret :
         {config.bannerAdUnitId, config.interstitialAdUnitId, config.rewardedAdUnitId})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  EXPECT_EQ(run.LogCount("Ads: interstitial ad unit configured"), 1);
}

TEST(AdManagerTest, ADelayedBannerShowReplacesThePendingOne) {
  AdRun run;
  Ready(run);
  run.ads().HideBanner();
  EXPECT_FALSE(run.network().IsShowing(AdFormat::Banner));
  run.ads().DelayShowBanner();
  // Counted from the first call, the second comes at 2 s and the checks at 4 s and 5.1 s. The
  // banner appears within 3.1 s of a call, so its absence at 4 s shows that the first delay no
  // longer runs.
  run.Seconds(2);
  run.ads().DelayShowBanner();
  run.Seconds(2);
  EXPECT_FALSE(run.network().IsShowing(AdFormat::Banner)) << "the first delay was killed";
  run.Seconds(1.1);
  EXPECT_TRUE(run.network().IsShowing(AdFormat::Banner));
}

TEST(AdManagerTest, ADelayedInterstitialHoldsTheBlockUntilAnIntervalAfterItsClose) {
  AdRun run;
  Ready(run);
  Constant::blockInterTime = 5;
  run.ads().ShowInterstitialAdDelay();
  EXPECT_TRUE(run.ads().isBlockInter);
  EXPECT_TRUE(run.ads().isDelayInter);
  // Twice the interval of 5 s, so a count started at the show would already have lifted the block.
  run.Seconds(10);
  EXPECT_TRUE(run.ads().isBlockInter) << "still open on screen";
  run.network().Close(AdFormat::Interstitial);
  run.Frames(1);
  // The close ends the delay flag at once, while the block goes on for a full interval counted
  // from here.
  EXPECT_FALSE(run.ads().isDelayInter);
  run.Seconds(5.05);
  EXPECT_FALSE(run.ads().isBlockInter);
}

}  // namespace
}  // namespace adtest
