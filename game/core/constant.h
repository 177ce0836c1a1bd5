#pragma once
// Values shared across the game that the remote configuration may replace.

#include <cstdint>

namespace piecewise {

struct Constant {
  // Seconds of real time that must pass between two interstitial ads.
  static inline std::int64_t blockInterTime = 45;
  // A new player's grace: no interstitial before this many wins and this many seconds of
  // play in all. Built in as 0 (no grace); the remote configuration sets them.
  static inline std::int64_t interMinWins = 0;
  static inline std::int64_t interMinSeconds = 0;
};

}  // namespace piecewise
