#pragma once
// Configuration hooks of the boot scene, and the one operation that wipes the player's save.

#include "engine/scene/component.h"

namespace piecewise {

class ConfigController : public engine::Component {
 public:
  void Setup() {}
  void SaveDataReward() {}
  // Deletes every key of the key-value store: progress, counters and settings alike.
  void RemoveAllData();
};

}  // namespace piecewise
