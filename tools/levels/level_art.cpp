#include "tools/levels/level_art.h"

namespace piecewise::levels {

std::string LevelSpriteFolder(const std::string& level) {
  return "levels/" + level;
}

}  // namespace piecewise::levels
