#pragma once
// Values shared across the game that the remote configuration may replace.

#include <cstdint>

namespace piecewise {

struct Constant {
  // Seconds of real time that must pass between two interstitial ads.
  static inline std::int64_t blockInterTime = 45;
};

}  // namespace piecewise
