#pragma once
// An ad service that runs on this machine: loads take a set time and fill by a set rate
// (or by a scripted list of outcomes), and shown ads are full-screen overlays built from
// the templates ad_interstitial, ad_rewarded and ad_banner. The overlays are ordinary
// objects, so a script clicks their close buttons by path:
//   AdInterstitial/Panel/CloseButton, AdRewarded/Panel/CloseButton, AdBanner
// A rewarded overlay counts down in AdRewarded/Panel/Countdown and grants the reward when
// the watch time is over; closing it earlier grants nothing.
//
// Time is the engine's real-time clock, so a headless run advances it frame by frame.
// Every callback is queued and delivered from the network's driver object during a frame.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/services/ad_service.h"
#include "engine/services/services_config.h"

namespace engine {

class GameObject;

class SimulatedAdNetwork : public AdService,
                           public std::enable_shared_from_this<SimulatedAdNetwork> {
 public:
  explicit SimulatedAdNetwork(SimulatedAdSettings settings, std::uint64_t seed = 1);
  ~SimulatedAdNetwork() override;

  // Makes a network from the running game's service settings and makes it the runtime's
  // ad service.
  static std::shared_ptr<SimulatedAdNetwork> Install(SimulatedAdSettings settings);

  void Initialize(const std::string& sdkKey, const std::string& userId,
                  std::function<void()> onInitialized) override;
  void SetCallbacks(AdFormat format, AdCallbacks callbacks) override;
  void CreateBanner(const std::string& adUnitId) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  float BannerHeight(float width) const override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void LoadRewarded(const std::string& adUnitId) override;
  bool IsRewardedReady(const std::string& adUnitId) const override;
  void ShowRewarded(const std::string& adUnitId) override;
  bool DismissFullScreenAd() override;

  // The next loads of a format fill or fail in this order; the fill rate applies after.
  void ScriptLoads(AdFormat format, std::vector<bool> outcomes);
  // Closes the overlay of a format as its close button does.
  void Close(AdFormat format);
  bool IsShowing(AdFormat format) const;
  int LoadRequests(AdFormat format) const;
  const SimulatedAdSettings& settings() const { return settings_; }

  // Called once per frame by the driver object.
  void Update();

 private:
  struct Slot {
    std::string unit;
    bool loading = false;
    double loadDoneAt = 0;
    bool ready = false;
    bool showing = false;
    bool rewardGranted = false;
    double shownAt = 0;
    int loadRequests = 0;
    std::deque<bool> script;
    Ref<GameObject> overlay;
  };

  Slot& SlotOf(AdFormat format);
  const Slot& SlotOf(AdFormat format) const;
  void Load(AdFormat format, const std::string& unit);
  bool DrawOutcome(Slot& slot);
  void Show(AdFormat format, const std::string& unit);
  void FinishLoad(AdFormat format, Slot& slot);
  void UpdateCountdown(Slot& slot);
  AdInfo InfoOf(AdFormat format, const std::string& unit) const;
  void Deliver(std::function<void()> call);
  void EnsureDriver();
  GameObject* BuildOverlay(AdFormat format);

  SimulatedAdSettings settings_;
  std::uint64_t rng_;
  std::map<AdFormat, Slot> slots_;
  std::map<AdFormat, AdCallbacks> callbacks_;
  std::vector<std::function<void()>> pending_;
  Ref<GameObject> driver_;
  bool initialized_ = false;
};

}  // namespace engine
