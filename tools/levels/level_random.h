#pragma once
// The random source of the level tools. The standard distributions may differ between
// standard libraries, so the draws are made here from the fully specified Mersenne Twister:
// the same recipe seed gives the same level on every machine.

#include <cstdint>
#include <random>

namespace piecewise::levels {

class LevelRandom {
 public:
  explicit LevelRandom(std::uint64_t seed) : engine_(seed) {}
  // A stream of its own for one use of a seed ("cut", "scatter"), so that changing how many
  // draws one step makes leaves the others as they were.
  LevelRandom(std::uint64_t seed, std::uint64_t stream) : engine_(Mix(seed, stream)) {}

  // In [0, 1).
  double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  // In [min, max).
  double Range(double min, double max) { return min + (max - min) * Unit(); }
  // In [min, max); min when the range is empty.
  int Int(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(engine_() % static_cast<std::uint64_t>(max - min));
  }
  std::uint64_t Bits() { return engine_(); }

  static std::uint64_t Mix(std::uint64_t a, std::uint64_t b);

 private:
  std::mt19937_64 engine_;
};

// Fisher-Yates with the tools' own draws.
template <class Container>
void Shuffle(Container& items, LevelRandom& random) {
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
    const int j = random.Int(0, i + 1);
    std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
  }
}

}  // namespace piecewise::levels
