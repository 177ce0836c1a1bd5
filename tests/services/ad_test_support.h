#pragma once
// A run with the ad manager on the local ad network, loads scripted by the test. The
// network's clocks are the runtime's, so seconds pass by running frames.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/services/services_config.h"
#include "engine/services/simulated_ad_network.h"
#include "game/services/max_manager.h"
#include "tests/store/store_test_support.h"

namespace adtest {

engine::ServicesConfig TestConfig();

// Service settings of the test's own (services.json in a configuration folder of its own,
// through XDG_CONFIG_HOME) for the launches made while it lives.
class UserConfig {
 public:
  explicit UserConfig(const std::string& json);
  ~UserConfig();
  UserConfig(const UserConfig&) = delete;
  UserConfig& operator=(const UserConfig&) = delete;
  const std::filesystem::path& folder() const { return dir_.path(); }

 private:
  store_test::TempDir dir_;
  std::string old_;
  bool hadOld_ = false;
};

class AdRun {
 public:
  explicit AdRun(engine::ServicesConfig config = TestConfig());
  ~AdRun();
  // Runs frames until `seconds` of real time have passed.
  void Seconds(double seconds);
  void Frames(int n);
  engine::SimulatedAdNetwork& network() { return *network_; }
  piecewise::MaxManager& ads() { return *manager_; }
  engine::Runtime& runtime() { return *rt_; }
  // The analytics events recorded so far, by name.
  std::vector<std::string> EventNames() const;
  // Log lines of the run with exactly this text.
  int LogCount(const std::string& text) const;

 private:
  std::unique_ptr<engine::Runtime> rt_;
  std::shared_ptr<engine::SimulatedAdNetwork> network_;
  piecewise::MaxManager* manager_ = nullptr;
};

}  // namespace adtest
