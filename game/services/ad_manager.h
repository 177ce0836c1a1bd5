#pragma once
// The game's name for its ad manager: AdManager::Instance() is MaxManager::Instance().

#include "game/services/max_manager.h"

namespace piecewise {

struct AdManager {
  AdManager() = delete;
  static MaxManager* Instance() { return MaxManager::Instance(); }
};

}  // namespace piecewise
