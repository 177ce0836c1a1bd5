/*
 * Connects the ad service to the game's hooks, events and timers. Awake reads the unit identifiers
 * and hands out the show functions; Start initializes the service, whose answer sets up the
 * banner, the interstitial and the rewarded ad in turn. From then on the service's callbacks drive
 * the work: a successful load clears a retry counter, a failed one schedules another load, and a
 * close asks for the next ad. The interstitial paths share isBlockInter, which a show or the close
 * of an earned reward sets and one timer routine clears.
 */
#include "game/services/max_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/services_config.h"
#include "engine/services/simulated_ad_network.h"
#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/levels/interstitial_requester.h"
#include "game/ui/screen_ads.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MaxManager)

namespace {

void LogUnit(const char* what, const std::string& unit) {
  // The identifier itself is the publisher's secret.
  if (unit.empty())
    engine::Log::Error(std::string("Ads: no ") + what + " ad unit in the service settings");
  else
    engine::Log::Info(std::string("Ads: ") + what + " ad unit configured");
}

}  // namespace

// The exponent is held between 0 and 6: 1 failure gives 2 s, 3 give 8 s, and 6 or more give 64 s.
// A count of zero or less gives 1 s, but the load handlers count the failure before they ask, so
// their first wait is 2 s.
float MaxManager::RetryDelay(int failures) {
  return static_cast<float>(std::pow(2.0, std::min(6, std::max(0, failures))));
}

void MaxManager::Awake() {
  MonoSingleton<MaxManager>::Awake();
  // The base Awake can leave this component destroyed; it must stop here, or it would replace the
  // show hooks and register for wins in place of the live manager.
  if (IsDestroyed()) return;
  const engine::ServicesConfig& config = engine::ServicesConfig::Current();
  bannerAdUnitId = config.bannerAdUnitId;
  InterstitialUnitId = config.interstitialAdUnitId;
  RewardAdUnitId = config.rewardedAdUnitId;
  LogUnit("banner", bannerAdUnitId);
  LogUnit("interstitial", InterstitialUnitId);
  LogUnit("rewarded", RewardAdUnitId);
  engine::Ref<MaxManager> self(this);
  // These hooks are stored in objects that can outlive the manager, so each one tests its Ref
  // before calling through it.
  InterstitialRequester::Get().show = [self] {
    if (self) self->ShowInterstitial();
  };
  // The screens' rewarded ads (hint refills, the skip offer, the reward panel).
  ScreenAds& screens = ScreenAds::Get();
  screens.isRewardReady = [self] { return self && self->IsRewardReady(); };
  screens.showRewardAd = [self](ScreenAds::Reward onEarned) {
    if (self) self->ShowRewardAd(std::move(onEarned));
  };
  screens.showInterstitial = [self] {
    if (self) self->ShowInterstitial();
  };
  EventHandler::RegisterEvent(EventID::m_win_game, EventCallback(this, &MaxManager::OnWinGame));
}

void MaxManager::Update() {
  // Unscaled time, so a slowed or stopped time scale does not stretch the grace.
  grace_.AddPlaySeconds(engine::Time::unscaledDeltaTime());
}

void MaxManager::OnDestroy() {
  // Names the same object and method as the registration in Awake. Change the two together, or the
  // win event keeps a handler to a destroyed manager.
  EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback(this, &MaxManager::OnWinGame));
  twDelayBanner.Kill();
}

// Null when no runtime exists. A service the runtime already has comes first; otherwise the
// simulated network is installed on request, so even a const query such as GetBannerHeight can
// bring it in.
engine::AdService* MaxManager::Service() const {
  if (!engine::Runtime::HasCurrent()) return nullptr;
  engine::Runtime& rt = engine::Runtime::Current();
  if (auto* s = rt.service<engine::AdService>()) return s;
  return engine::SimulatedAdNetwork::Install(engine::ServicesConfig::Current().ads).get();
}

void MaxManager::Start() {
  engine::AdService* ads = Service();
  if (!ads) return;
  const engine::ServicesConfig& config = engine::ServicesConfig::Current();
  engine::Ref<MaxManager> self(this);
  // No ad is requested before the service answers, because OnInitialized does all the set-up. The
  // manager may be gone by then, hence the Ref.
  ads->Initialize(config.sdkKey, config.userId, [self] {
    if (self) self->OnInitialized();
  });
}

void MaxManager::OnInitialized() {
  SetUpBanner();
  SetUpInterstitial();
  SetUpRewarded();
  // Revenue handlers are part of each format's callbacks; set-up above registered them.
  if (isTestMode) engine::Log::Info("Ads: the local ad network has no mediation test screen");
}

// Banner --------------------------------------------------------------------------------

void MaxManager::SetUpBanner() {
  engine::AdService* ads = Service();
  engine::Ref<MaxManager> self(this);
  engine::AdCallbacks cb;
  cb.loaded = [](const engine::AdInfo& info) {
    engine::Log::Error("Load ad: " + info.format);
    EventHandler::ExecuteEvent(EventID::m_rebuild_layout);
  };
  cb.loadFailed = [](const std::string&, const engine::AdError& error) {
    engine::Log::Error("Load Banner fail: " + error.message);
  };
  cb.revenuePaid = [self](const engine::AdInfo& info) {
    if (self) self->OnAdRevenuePaid(info);
  };
  // The callbacks go in before the banner is created, so its first load result already finds a
  // handler. The other two formats keep the same order.
  ads->SetCallbacks(engine::AdFormat::Banner, std::move(cb));
  ads->CreateBanner(bannerAdUnitId);
  ShowBanner();
}

void MaxManager::ShowBanner() {
  if (auto* ads = Service()) ads->ShowBanner(bannerAdUnitId);
}

void MaxManager::HideBanner() {
  if (auto* ads = Service()) ads->HideBanner(bannerAdUnitId);
}

void MaxManager::DelayShowBanner() {
  // Restarts the wait instead of adding a second one: calls at 0 s and 2 s show the banner once,
  // at 5 s.
  twDelayBanner.Kill();
  engine::Ref<MaxManager> self(this);
  twDelayBanner = engine::Tween::DelayedCall(3.0f, [self] {
                    if (self) self->ShowBanner();
                  }).SetUpdate(true);
}

float MaxManager::GetBannerHeight() const {
  auto* ads = Service();
  return ads ? ads->BannerHeight(-1) : 0.0f;
}

// Interstitial ---------------------------------------------------------------------------

void MaxManager::SetUpInterstitial() {
  engine::Ref<MaxManager> self(this);
  engine::AdCallbacks cb;
  cb.loaded = [self](const engine::AdInfo&) {
    engine::Log::Info("Load");
    if (self) self->retryAttemptInter = 0;
  };
  cb.loadFailed = [self](const std::string&, const engine::AdError&) {
    engine::Log::Info("Load failed");
    if (!self) return;
    // Counted before the delay is computed, so failures in a row wait 2, 4, 8 s and so on. The
    // retry ends in this same callback if it fails too, which keeps the chain going until a load
    // succeeds and resets the count.
    self->retryAttemptInter++;
    self->StartRoutine(
        self->RetryAfter(RetryDelay(self->retryAttemptInter), &MaxManager::LoadInterstitial));
  };
  cb.displayed = [](const engine::AdInfo&) { engine::Log::Info("Display"); };
  // An ad that could not be displayed is replaced at once; the growing delay is for failed loads.
  cb.displayFailed = [self](const engine::AdInfo&, const engine::AdError&) {
    if (self) self->LoadInterstitial();
  };
  cb.hidden = [self](const engine::AdInfo&) {
    if (!self) return;
    // After an ordinary show the interval has been running since the show itself, so the close has
    // nothing to start.
    if (self->isDelayInter) {
      self->isDelayInter = false;
      // A delayed show set the block without a timer: the interval starts at its close.
      self->StartBlock();
    }
    self->LoadInterstitial();
  };
  cb.revenuePaid = [self](const engine::AdInfo& info) {
    if (self) self->OnAdRevenuePaid(info);
  };
  Service()->SetCallbacks(engine::AdFormat::Interstitial, std::move(cb));
  LoadInterstitial();
}

bool MaxManager::IsInterstitialReady() const {
  auto* ads = Service();
  return ads && ads->IsInterstitialReady(InterstitialUnitId);
}

void MaxManager::LoadInterstitial() {
  if (auto* ads = Service()) ads->LoadInterstitial(InterstitialUnitId);
}

void MaxManager::ShowInterstitial() {
  // The block is tested first, so the grace, which logs its refusal, is asked only when no block
  // stands.
  if (isBlockInter || !grace_.Allows()) return;
  engine::Log::Info("Check intertitial ready");
  if (IsInterstitialReady()) {
    // Set before the service is called, so a request made from inside that call is already
    // refused. StartBlock then adds the timer that lifts the block.
    isBlockInter = true;
    isBlockGoogleOpenAdsOnce = true;
    Service()->ShowInterstitial(InterstitialUnitId);
    StartBlock();
  } else {
    LoadInterstitial();
    engine::Log::Info("Interstitial failed");
  }
}

// The callback runs right after the show is requested, not when the ad closes. When a block, the
// grace or an unloaded ad prevents the show, it is not called, so a caller must not rely on it to
// move on.
void MaxManager::ShowInterstitial(const std::function<void()>& callback) {
  if (isBlockInter || !grace_.Allows()) return;
  if (!IsInterstitialReady()) {
    LoadInterstitial();
    return;
  }
  isBlockInter = true;
  isBlockGoogleOpenAdsOnce = true;
  Service()->ShowInterstitial(InterstitialUnitId);
  StartBlock();
  if (callback) callback();
}

void MaxManager::ShowInterstitialAdDelay() {
  // Unlike the other two shows, this one requests no load when the ad is not ready.
  if (isBlockInter || !grace_.Allows() || !IsInterstitialReady()) return;
  isBlockInter = true;
  // Tells the hidden callback to start the timer. Until then isBlockInter stays set with no new
  // timer behind it.
  isDelayInter = true;
  isBlockGoogleOpenAdsOnce = true;
  Service()->ShowInterstitial(InterstitialUnitId);
}

void MaxManager::StartBlock() {
  isBlockInter = true;
  // Without the stop, an older timer would lift the new block early: with a block restarted 10 s
  // into its interval, the old routine would clear the flag 10 s too soon.
  blockRoutine_.Stop();
  blockRoutine_ = StartRoutine(CountBlockTime());
}

engine::Routine MaxManager::CountBlockTime() {
  // Waits in real seconds, so the interval does not depend on the game's time scale.
  co_await engine::WaitRealSeconds{static_cast<float>(Constant::blockInterTime)};
  isBlockInter = false;
}

// Takes the load method as a pointer, so both formats share one waiting routine while each keeps
// its own failure count.
engine::Routine MaxManager::RetryAfter(float seconds, void (MaxManager::*load)()) {
  co_await engine::WaitSeconds{seconds};
  (this->*load)();
}

// Rewarded -------------------------------------------------------------------------------

void MaxManager::SetUpRewarded() {
  engine::Ref<MaxManager> self(this);
  engine::AdCallbacks cb;
  cb.loaded = [self](const engine::AdInfo&) {
    if (self) self->retryAttemptReward = 0;
  };
  cb.loadFailed = [self](const std::string&, const engine::AdError&) {
    if (!self) return;
    self->retryAttemptReward++;
    self->StartRoutine(
        self->RetryAfter(RetryDelay(self->retryAttemptReward), &MaxManager::LoadRewardedAd));
  };
  cb.displayFailed = [self](const engine::AdInfo&, const engine::AdError&) {
    if (self) self->LoadRewardedAd();
  };
  cb.rewarded = [self](const engine::AdInfo&) {
    if (!self) return;
    // Remembered until the ad closes, because the callback runs when the reward is granted while
    // the interstitial block is to start at the close.
    self->isEarnedReward = true;
    if (self->CallbackFunc) self->CallbackFunc(true);
  };
  cb.hidden = [self](const engine::AdInfo&) {
    if (!self) return;
    self->LoadRewardedAd();
    // A video closed without a reward leaves the interstitial block as it was. The flag is cleared
    // here so that the next video has to earn it again.
    if (self->isEarnedReward) {
      self->isEarnedReward = false;
      // A watched reward earns the player a full interval without interstitials.
      self->StartBlock();
    }
  };
  cb.revenuePaid = [self](const engine::AdInfo& info) {
    if (self) self->OnAdRevenuePaid(info);
  };
  Service()->SetCallbacks(engine::AdFormat::Rewarded, std::move(cb));
  LoadRewardedAd();
}

void MaxManager::LoadRewardedAd() {
  if (auto* ads = Service()) ads->LoadRewarded(RewardAdUnitId);
}

// Not a plain query: a negative answer also requests a load, so asking again later can succeed.
bool MaxManager::IsRewardReady() {
  auto* ads = Service();
  if (ads && ads->IsRewardedReady(RewardAdUnitId)) return true;
  LoadRewardedAd();
  return false;
}

void MaxManager::ShowRewardAd(std::function<void(bool)> callback) {
  // With no ad ready the callback is dropped uncalled, and CallbackFunc keeps its earlier value.
  if (!IsRewardReady()) {
    LoadRewardedAd();
    return;
  }
  Service()->ShowRewarded(RewardAdUnitId);
  CallbackFunc = std::move(callback);
}

// Revenue --------------------------------------------------------------------------------

void MaxManager::OnAdRevenuePaid(const engine::AdInfo& info) {
  engine::Log::Info("Log event ad revenue");
  std::vector<engine::AnalyticsParameter> parameters{
      {"ad_platform", std::string("AppLovin")},
      {"ad_source", info.networkName},
      {"ad_unit_name", info.adUnitId},
      {"ad_format", info.format},
      {"value", info.revenue},
      {"currency", std::string("USD")},
  };
  engine::AnalyticsSink& sink = engine::AnalyticsSink::Current();
  sink.Record("ad_max", parameters);
  // The list is moved into the last record. Another event with the same parameters has to go above
  // this line, since a moved-from vector cannot be relied on.
  sink.Record("ad_impression", std::move(parameters));
}

}  // namespace piecewise
