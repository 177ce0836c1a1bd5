/*
 * Forwards each ad request to the function stored in the shared ScreenAds object. An empty slot
 * means not ready, or just a log line with the reward callback left uncalled.
 */
#include "game/ui/screen_ads.h"

#include "engine/log.h"

namespace piecewise {

bool ScreenAds::IsRewardReady() {
  return Get().isRewardReady && Get().isRewardReady();
}

void ScreenAds::ShowRewardAd(Reward onEarned) {
  if (!Get().showRewardAd) {
    engine::Log::Info("Ads: no ad manager; the rewarded ad is not shown");
    return;
  }
  Get().showRewardAd(std::move(onEarned));
}

void ScreenAds::ShowInterstitial() {
  if (!Get().showInterstitial) {
    engine::Log::Info("Ads: no ad manager; the interstitial is not shown");
    return;
  }
  Get().showInterstitial();
}

}  // namespace piecewise
