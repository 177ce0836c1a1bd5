#pragma once
// The game's side of the ad service: a banner kept at the bottom of the screen, an
// interstitial shown between levels at most once per blocking interval, a rewarded video
// whose granted reward calls the caller back, and an analytics record of every paid
// impression. A new player first has a grace without interstitials (InterstitialGrace),
// counted from the wins it hears ("win_game") and the seconds the game runs. Failed loads of the
// interstitial and the rewarded ad are retried with a delay that doubles from 2 s up to 64 s and
// returns to 2 s after a success.
//
// The ad unit identifiers, the SDK key and the user identifier come from the service
// settings (engine::ServicesConfig); they are never written to the log. The ad service is
// the runtime's engine::AdService; when the game has none yet the local ad network is
// installed from the same settings.
//
// Reached as MaxManager::Instance() or AdManager::Instance(); the boot scene keeps its
// object for the whole run.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/field_registry.h"
#include "engine/services/ad_service.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "game/core/mono_singleton.h"
#include "game/services/interstitial_grace.h"

namespace piecewise {

class MaxManager : public MonoSingleton<MaxManager> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("isTestMode", &Self::isTestMode);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowBanner();
  void HideBanner();
  void DelayShowBanner();
  float GetBannerHeight() const;

  bool IsInterstitialReady() const;
  void LoadInterstitial();
  void ShowInterstitial();
  void ShowInterstitial(const std::function<void()>& callback);
  void ShowInterstitialAdDelay();

  bool IsRewardReady();
  void LoadRewardedAd();
  void ShowRewardAd(std::function<void(bool)> callback);

  // Seconds until the next retry of a failed load: 2^min(6, failures).
  static float RetryDelay(int failures);

  std::string bannerAdUnitId;
  std::string InterstitialUnitId;
  std::string RewardAdUnitId;
  std::function<void(bool)> CallbackFunc;
  std::int32_t retryAttemptReward = 0;
  std::int32_t retryAttemptInter = 0;
  bool isBlockInter = false;
  bool isEarnedReward = false;
  bool isDelayInter = false;
  bool isTestMode = false;
  static inline bool isBlockGoogleOpenAdsOnce = false;
  engine::Tween twDelayBanner;
  const InterstitialGrace& grace() const { return grace_; }

 private:
  void OnWinGame() { grace_.CountWin(); }
  engine::AdService* Service() const;
  void OnInitialized();
  void SetUpBanner();
  void SetUpInterstitial();
  void SetUpRewarded();
  void OnAdRevenuePaid(const engine::AdInfo& info);
  // Blocks interstitials for one interval from now, replacing a block already counting.
  void StartBlock();
  engine::Routine CountBlockTime();
  engine::Routine RetryAfter(float seconds, void (MaxManager::*load)());

  engine::RoutineHandle blockRoutine_;
  InterstitialGrace grace_;
};

}  // namespace piecewise
