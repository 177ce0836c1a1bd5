/*
 * Collects system factories in one list that Add keeps sorted by order, equal orders staying in
 * registration order.
 */
#include "engine/system.h"

#include <algorithm>

namespace engine {

std::vector<SystemFactory>& SystemRegistry::Factories() {
  // Built on first use, so static initializers may register in any sequence.
  static std::vector<SystemFactory> factories;
  return factories;
}

bool SystemRegistry::Add(SystemFactory factory) {
  auto& list = Factories();
  list.push_back(std::move(factory));
  std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return true;
}

}  // namespace engine
