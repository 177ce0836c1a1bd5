#pragma once
// The one random source of the game. Seeded once per run, so a headless run with a
// seed is the same run every time.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // Integer in [min, max); returns min when the range is empty.
  static int Range(int min, int max);
  // Real in [min, max], both ends included.
  static float Range(float min, float max);
  // Real in [0, 1].
  static float Value() { return Range(0.0f, 1.0f); }
  static std::mt19937_64& Generator();
};

}  // namespace engine
