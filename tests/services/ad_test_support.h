#pragma once
// A run with the ad manager on the local ad network, loads scripted by the test. The
// network's clocks are the runtime's, so seconds pass by running frames.

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/services/services_config.h"
#include "engine/services/simulated_ad_network.h"
#include "game/services/max_manager.h"

namespace adtest {

engine::ServicesConfig TestConfig();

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
