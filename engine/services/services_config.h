#pragma once
// The settings of the platform services, read once at start from a JSON file: the ad
// service's SDK key, user identifier and ad unit identifiers, the local ad network's
// behaviour, the analytics upload address and the remote configuration source.
//
// The file is looked up in this order: the path given to Load, else
// $XDG_CONFIG_HOME/piecewise/services.json (or ~/.config/piecewise/services.json), else the
// game's shipped content/config/services.json. A missing or malformed file gives the
// built-in defaults and one error line naming the file and the place; a single bad value
// keeps its default and is named the same way. A key the game does not know (a misspelt
// one, most often) is a warning naming the file and the key, and is otherwise ignored.
//
// The identifiers are secrets of the publisher: nothing here ever writes them to the log.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct SimulatedAdSettings {
  double loadSeconds = 1.0;   // real time from a load request to its outcome
  double fillRate = 1.0;      // chance that a load succeeds, 0..1
  double watchSeconds = 5.0;  // a rewarded ad grants its reward after this long
  double revenue = 0.002;     // revenue reported per shown impression, USD
  double bannerHeight = 150;  // reference pixels
  std::string networkName = "HouseAds";
  std::string houseAdTitle = "Piecewise";
  std::string houseAdText;
  std::string houseAdSprite;
};

struct ServicesConfig {
  std::string sdkKey;
  std::string userId = "USER_ID";
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  SimulatedAdSettings ads;
  std::string analyticsUploadUrl;  // empty: events never leave the machine
  // "file:<path relative to the content root>" or an http:// address.
  std::string remoteConfigSource = "file:config/remote_defaults.json";
  std::filesystem::path loadedFrom;  // empty when the built-in defaults are used

  // Reads the file; problems are logged once each (errors, then the warnings about unknown
  // keys) and also returned in *problems in that order.
  static ServicesConfig Load(const std::filesystem::path& file,
                             std::vector<std::string>* problems = nullptr);
  // The file a run reads when none is given (see above).
  static std::filesystem::path DefaultFile();
  // The running game's settings: the runtime's service if set, else read from
  // DefaultFile() on first use and kept as the runtime's service. Only with a runtime.
  static const ServicesConfig& Current();
  // Replaces the running game's settings (start-up with --config, tests).
  static void SetCurrent(ServicesConfig config);
};

}  // namespace engine
