#pragma once
// Names of the player's save files.

#include <string>

namespace piecewise {

struct DataManager {
  static inline std::string pathInventory = "Inventory";
};

}  // namespace piecewise
