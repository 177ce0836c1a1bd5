#pragma once
// The phases of a game, and the outcome of a level.

#include <cstdint>

namespace piecewise {

enum class GAME_STATE : std::int32_t {
  DEFAULT = 0,
  START = 1,
  RUNNING = 2,
  END = 3,
  REVIVE = 4,
  PAUSE = 5,
  INREVIEW = 6,
};

enum class END_STATE : std::int32_t {
  WIN = 0,
  LOSE = 1,
};

}  // namespace piecewise
