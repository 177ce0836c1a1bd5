#include "tools/levels/level_random.h"

namespace piecewise::levels {

std::uint64_t LevelRandom::Mix(std::uint64_t a, std::uint64_t b) {
  // SplitMix64's finaliser over both words: nearby seeds and streams land far apart.
  std::uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace piecewise::levels
