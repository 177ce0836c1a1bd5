/*
 * Turns a JSON file into the settings of the platform services, starting from the defaults of
 * ServicesConfig and overwriting only what the file gives correctly. Load parses the text and
 * hands the root object to a Reader, which checks each key and collects errors and warnings in two
 * lists that Load logs at the end. Current loads the default file on first use and registers the
 * result with the runtime, while SetCurrent registers settings made elsewhere. Both start the
 * analytics uploader only after the settings are registered.
 */
#include "engine/services/services_config.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/content.h"
#include "engine/json_reading.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/services/analytics_uploader.h"

namespace engine {
namespace {

// Holds references to the parsed root and to the lists of Load, so it must not outlive that call.
// A value that fails its check leaves `out` untouched, which is how the defaults survive.
struct Reader {
  const Json& root;
  std::string file;
  std::vector<std::string>& problems;
  std::vector<std::string>& warnings;

  void Problem(const std::string& place, const std::string& what) {
    problems.push_back(file + ": " + place + ": " + what);
  }
  // A misspelt key would otherwise leave its setting at the default without a word.
  void OnlyKnown(const Json& obj, const std::string& place,
                 std::initializer_list<std::string_view> known) {
    // `place` is the prefix of the enclosing object with its dot, or empty at the top level: a key
    // "fil_rate" inside simulated_ads is reported as "simulated_ads.fil_rate".
    for (const auto& [key, value] : obj.items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      std::string names;
      for (std::string_view k : known) names += (names.empty() ? "" : ", ") + std::string(k);
      warnings.push_back(file + ": " + place + key + ": not a known key (known: " + names +
                         "); ignored");
    }
  }
  void String(const Json& obj, const char* key, const std::string& place, std::string& out) {
    // An absent key is normal and adds no problem; the lookup after this runs only on a key that
    // exists.
    if (!obj.contains(key)) return;
    if (obj[key].is_string())
      out = obj[key].get<std::string>();
    else
      Problem(place + key, "not a string; the default is kept");
  }
  void Number(const Json& obj, const char* key, const std::string& place, double& out, double lo,
              double hi) {
    if (!obj.contains(key)) return;
    const Json& v = obj[key];
    // Both bounds are allowed, and the type is tested before the conversion. For fill_rate with
    // bounds 0 and 1, a value of 1 is taken, while 1.5 or "1" is reported and fillRate stays 1.0.
    if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi)
      out = v.get<double>();
    else
      Problem(place + key, "not a number in [" + std::to_string(lo) + ", " + std::to_string(hi) +
                               "]; the default is kept");
  }
};

void ReadAds(Reader& r, const Json& ads, SimulatedAdSettings& out) {
  if (!ads.is_object()) {
    r.Problem("simulated_ads", "not an object; the defaults are kept");
    return;
  }
  const std::string p = "simulated_ads.";
  // This list has to match the reads below it: a key read but not listed would take effect and
  // still be reported as ignored.
  r.OnlyKnown(ads, p,
              {"load_seconds", "fill_rate", "watch_seconds", "revenue", "banner_height",
               "network_name", "house_ad_title", "house_ad_text", "house_ad_sprite"});
  r.Number(ads, "load_seconds", p, out.loadSeconds, 0, 3600);
  r.Number(ads, "fill_rate", p, out.fillRate, 0, 1);
  r.Number(ads, "watch_seconds", p, out.watchSeconds, 0, 3600);
  r.Number(ads, "revenue", p, out.revenue, 0, 1000);
  r.Number(ads, "banner_height", p, out.bannerHeight, 0, 1920);
  r.String(ads, "network_name", p, out.networkName);
  r.String(ads, "house_ad_title", p, out.houseAdTitle);
  r.String(ads, "house_ad_text", p, out.houseAdText);
  r.String(ads, "house_ad_sprite", p, out.houseAdSprite);
}

void ReadAll(Reader& r, ServicesConfig& c) {
  const Json& j = r.root;
  r.OnlyKnown(j, "", {"ads", "simulated_ads", "analytics_upload_url", "remote_config"});
  if (j.contains("ads")) {
    const Json& ads = j["ads"];
    // A wrong type here costs only the "ads" section; the other sections are still read.
    if (!ads.is_object()) {
      r.Problem("ads", "not an object; the defaults are kept");
    } else {
      r.OnlyKnown(
          ads, "ads.",
          {"sdk_key", "user_id", "banner_ad_unit", "interstitial_ad_unit", "rewarded_ad_unit"});
      r.String(ads, "sdk_key", "ads.", c.sdkKey);
      r.String(ads, "user_id", "ads.", c.userId);
      r.String(ads, "banner_ad_unit", "ads.", c.bannerAdUnitId);
      r.String(ads, "interstitial_ad_unit", "ads.", c.interstitialAdUnitId);
      r.String(ads, "rewarded_ad_unit", "ads.", c.rewardedAdUnitId);
    }
  }
  if (j.contains("simulated_ads")) ReadAds(r, j["simulated_ads"], c.ads);
  r.String(j, "analytics_upload_url", "", c.analyticsUploadUrl);
  r.String(j, "remote_config", "", c.remoteConfigSource);
}

}  // namespace

ServicesConfig ServicesConfig::Load(const std::filesystem::path& file,
                                    std::vector<std::string>* problemsOut) {
  ServicesConfig config;
  std::vector<std::string> problems;
  std::vector<std::string> warnings;
  const std::string kDefaults = "; the built-in service settings are used";
  // With an error code the folder test does not throw. A path that cannot be examined counts as no
  // folder, and the failed open then reports it.
  std::error_code ec;
  // A folder opens as a stream that reads nothing; it is named for what it is.
  const bool folder = std::filesystem::is_directory(file, ec);
  std::ifstream in;
  if (!folder) in.open(file, std::ios::binary);
  if (folder) {
    problems.push_back(file.string() + ": is a folder, not a file" + kDefaults);
  } else if (!in) {
    problems.push_back(file.string() + ": cannot be read" + kDefaults);
  } else {
    std::stringstream text;
    text << in.rdbuf();
    JsonFault fault;
    std::optional<Json> root = ReadJsonText<Json>(text.str(), &fault);
    if (!root) {
      problems.push_back(file.string() + ": not valid JSON at " + fault.Describe() + kDefaults);
    } else if (!root->is_object()) {
      problems.push_back(file.string() + ": top level: not an object" + kDefaults);
    } else {
      Reader reader{*root, file.string(), problems, warnings};
      ReadAll(reader, config);
      // Set once the top level proved to be an object, even if single values in it were rejected.
      // After a failure of the whole file it stays empty.
      config.loadedFrom = file;
    }
  }
  for (const std::string& p : problems) Log::Error("Service settings: " + p);
  for (const std::string& w : warnings) Log::Warning("Service settings: " + w);
  if (problemsOut) {
    *problemsOut = problems;
    problemsOut->insert(problemsOut->end(), warnings.begin(), warnings.end());
  }
  return config;
}

std::filesystem::path ServicesConfig::DefaultFile() {
  std::filesystem::path userDir;
  // A variable that is set but empty counts as unset. With neither variable usable, userDir stays
  // empty and the user's file is not looked for.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    userDir = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    userDir = std::filesystem::path(home) / ".config";
  if (!userDir.empty()) {
    std::filesystem::path user = userDir / "piecewise" / "services.json";
    std::error_code ec;
    // The user's file replaces the shipped one as a whole; the two are not merged. An error while
    // looking counts as no file.
    if (std::filesystem::exists(user, ec)) return user;
  }
  return Content::Root() / "config" / "services.json";
}

const ServicesConfig& ServicesConfig::Current() {
  Runtime& rt = Runtime::Current();
  if (ServicesConfig* c = rt.service<ServicesConfig>()) return *c;
  auto made = std::make_shared<ServicesConfig>(Load(DefaultFile()));
  // Registered before the uploader starts, so that a call to Current from there would find these
  // settings instead of loading the file a second time.
  rt.SetService<ServicesConfig>(made);
  AnalyticsUploader::StartIfConfigured();
  return *made;
}

// A reference taken from Current before this call no longer denotes the current settings.
void ServicesConfig::SetCurrent(ServicesConfig config) {
  Runtime::Current().SetService<ServicesConfig>(
      std::make_shared<ServicesConfig>(std::move(config)));
  AnalyticsUploader::StartIfConfigured();
}

}  // namespace engine
