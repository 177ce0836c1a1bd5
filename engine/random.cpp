#include "engine/random.h"

#include <cmath>

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(Generator());
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  // uniform_real_distribution is half-open; step the upper end one ulp up to include max.
  std::uniform_real_distribution<float> dist(min, std::nextafter(max, max + 1.0f));
  float v = dist(Generator());
  return v > max ? max : v;
}

}  // namespace engine
