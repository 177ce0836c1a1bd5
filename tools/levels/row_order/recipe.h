#pragma once
// The recipe of a row-order level (content/levels/Row_01.recipe.json), in one of three
// rules:
//
//   {"kind": "row_order", "rule": "strips", "picture": "pictures/chalet", "pieces": 4,
//    "seed": 3, "tutorial": true}
//   {"kind": "row_order", "rule": "size", "pieces": 4, "seed": 5, "alternative": true,
//    "pictures": ["pictures/strawberry", "pictures/rooster", "pictures/sheep", "pictures/cow"]}
//   {"kind": "row_order", "rule": "count", "picture": "pictures/cherries", "pieces": 5,
//    "seed": 9}
//
// rule: "strips" cuts the picture into `pieces` upright strips that must be put back in
// picture order (each strip its own identity); "size" shows `pieces` different pictures,
// listed from smallest to largest and drawn at growing sizes, to be put in that order;
// "count" shows cards with 1 to `pieces` copies of the picture, to be put in counting
// order. pieces: 3 to 6. alternative (optional; true for "size", false for "count"; not
// for "strips"): the reverse order is accepted too. tutorial (optional, false): a hand shows
// the first move. seed: fixes the starting order, which is never already solved.

#include <string>
#include <vector>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

struct RowOrderRecipe : KindRecipe {
  std::string rule;                   // "strips", "size" or "count"
  int pieces = 0;
  std::string picture;                // strips, count
  std::vector<std::string> pictures;  // size: smallest first
  bool alternative = false;
  bool tutorial = false;
  bool strips() const { return rule == "strips"; }
};

}  // namespace piecewise::levels
