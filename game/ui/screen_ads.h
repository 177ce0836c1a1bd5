#pragma once
// The ads the screens ask for. The ad manager fills these when it exists; until then no
// rewarded ad is ever ready (a request is logged and nothing is granted) and an
// interstitial request is only logged.

#include <functional>

namespace piecewise {

struct ScreenAds {
  using Reward = std::function<void(bool)>;
  std::function<bool()> isRewardReady;
  std::function<void(Reward)> showRewardAd;
  std::function<void()> showInterstitial;

  static ScreenAds& Get() {
    static ScreenAds ads;
    return ads;
  }
  static bool IsRewardReady();
  // Calls `onEarned` only when the player has earned the reward.
  static void ShowRewardAd(Reward onEarned);
  static void ShowInterstitial();
};

}  // namespace piecewise
