#pragma once
// The recipe of a pair-sorting level (content/levels/Pair_01.recipe.json):
//
//   {"kind": "sort_pairs", "pairs": 3, "seed": 4, "tutorial": true,
//    "pictures": ["pictures/cherries", "pictures/fish", "pictures/owl"]}
//
// pairs: the kinds, two items each, 2 to 10 (the level has one zone more than pairs, the
// first left empty); seed: fixes the arrangement; tutorial (optional, false): the hand
// that shows the first pair; pictures (optional, a built-in set): one sprite under
// content/sprites a kind, all different. Every item flies in 0.45 s (moveSpeed).

#include <string>
#include <vector>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

struct SortPairsRecipe : KindRecipe {
  int pairs = 0;
  bool tutorial = false;
  static constexpr float kMoveSpeed = 0.45f;
  std::vector<std::string> pictures;  // one a kind
  int zones() const { return pairs + 1; }
};

}  // namespace piecewise::levels
