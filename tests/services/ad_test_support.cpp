/*
 * Sets up what the ad tests run in: a settings folder of the test's own that launches find through
 * XDG_CONFIG_HOME, and a runtime whose ad service is a simulated network with a MaxManager on top.
 * Both change process-wide state when built and put part of it back when destroyed, so they are
 * meant to be scoped objects. Time moves only when a test ticks the runtime.
 */
#include "tests/services/ad_test_support.h"

#include <stdlib.h>

#include <cmath>
#include <fstream>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/services/analytics_sink.h"
#include "engine/time/time.h"
#include "game/core/constant.h"

namespace adtest {

UserConfig::UserConfig(const std::string& json) {
  std::filesystem::create_directories(dir_.path() / "piecewise");
  std::ofstream(dir_.path() / "piecewise" / "services.json") << json;
  // The old value is copied before setenv, which may invalidate the pointer from getenv. hadOld_
  // tells an unset variable from one set to an empty string.
  const char* old = getenv("XDG_CONFIG_HOME");
  if (old) old_ = old;
  hadOld_ = old != nullptr;
  setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
}

UserConfig::~UserConfig() {
  if (hadOld_)
    setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

engine::ServicesConfig TestConfig() {
  engine::ServicesConfig c;
  c.bannerAdUnitId = "b0b0b0b0b0b0b0b0";
  c.interstitialAdUnitId = "1111222233334444";
  c.rewardedAdUnitId = "aaaabbbbccccdddd";
  c.ads.loadSeconds = 0.5;
  c.ads.fillRate = 1.0;
  c.ads.watchSeconds = 3.0;
  c.ads.revenue = 0.0125;
  c.ads.networkName = "HouseAds";
  return c;
}

AdRun::AdRun(engine::ServicesConfig config) {
  engine::Log::Clear();
  engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
  engine::TemplateLibrary::ClearCache();
  piecewise::Constant::blockInterTime = 45;
  rt_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
  // Must read config.ads before config is moved from on the next line.
  network_ = std::make_shared<engine::SimulatedAdNetwork>(config.ads);
  engine::ServicesConfig::SetCurrent(std::move(config));
  rt_->SetService<engine::AdService>(network_);
  engine::GameObject& object = engine::World::Current().CreateObject("MaxManager");
  manager_ = object.AddComponent<piecewise::MaxManager>();
}

AdRun::~AdRun() {
  rt_->Quit();
  piecewise::Constant::blockInterTime = 45;
}

void AdRun::Frames(int n) {
  for (int i = 0; i < n; ++i) rt_->Tick();
}

void AdRun::Seconds(double seconds) {
  // The tiny margin keeps rounding in the summed frame times from costing one extra frame.
  double until = engine::Time::realtimeSinceStartup() + seconds - 1e-6;
  while (engine::Time::realtimeSinceStartup() < until) rt_->Tick();
}

std::vector<std::string> AdRun::EventNames() const {
  std::vector<std::string> names;
  for (const auto& e : engine::AnalyticsSink::Current().Events()) names.push_back(e.name);
  return names;
}

int AdRun::LogCount(const std::string& text) const {
  int n = 0;
  for (const auto& line : engine::Log::Lines()) n += line.text == text;
  return n;
}

}  // namespace adtest
