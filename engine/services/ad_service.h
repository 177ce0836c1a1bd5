#pragma once
// The client of an ad service: a banner, an interstitial and a rewarded ad, each loaded
// ahead of time by ad unit. Every callback is delivered on the main thread, during a
// frame, never from inside the call that caused it.

#include <functional>
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* ToString(AdFormat format);

struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  std::string format;  // "BANNER", "INTER", "REWARDED"
  double revenue = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdCallbacks {
  std::function<void(const AdInfo&)> loaded;
  std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
  std::function<void(const AdInfo&)> displayed;
  std::function<void(const AdInfo&, const AdError&)> displayFailed;
  std::function<void(const AdInfo&)> hidden;
  std::function<void(const AdInfo&)> clicked;
  std::function<void(const AdInfo&)> revenuePaid;
  std::function<void(const AdInfo&)> rewarded;  // rewarded ads only
};

class AdService {
 public:
  virtual ~AdService() = default;

  virtual void Initialize(const std::string& sdkKey, const std::string& userId,
                          std::function<void()> onInitialized) = 0;
  virtual void SetCallbacks(AdFormat format, AdCallbacks callbacks) = 0;

  virtual void CreateBanner(const std::string& adUnitId) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  // The banner's height in reference pixels for a width (-1: the full screen width).
  virtual float BannerHeight(float width) const = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  virtual void LoadRewarded(const std::string& adUnitId) = 0;
  virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewarded(const std::string& adUnitId) = 0;

  // The player backs out of a full-screen ad (Escape on the desktop): it closes as its own
  // close button would, and a rewarded ad left early grants nothing. False when no
  // full-screen ad is showing.
  virtual bool DismissFullScreenAd() { return false; }
};

}  // namespace engine
