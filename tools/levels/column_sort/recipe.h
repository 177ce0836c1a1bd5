#pragma once
// The recipe of a column-sorting level (content/levels/Sort_01.recipe.json):
//
//   {"kind": "column_sort", "kinds": 3, "capacity": 3, "perKind": 3, "spare": 1,
//    "seed": 5, "autoConfuse": true, "look": "tube",
//    "pictures": ["pictures/cherries", "pictures/fish", "pictures/owl"]}
//
// kinds: 2 to 6; capacity: the slots of each column, 3 to 5; perKind (optional, the
// capacity): items of each kind; spare (optional, 0): empty columns beyond one a kind;
// seed: fixes the stored arrangement; autoConfuse (optional, true): the game deals the
// items anew at every start; look (optional, "tube"): "tube", "jar" or "shelf"; pictures
// (optional, a built-in set): one sprite under content/sprites a kind. A level must leave
// a free slot somewhere, or no item could ever move.

#include <string>
#include <vector>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

struct ColumnSortRecipe : KindRecipe {
  int kinds = 0;
  int capacity = 0;
  int perKind = 0;
  int spare = 0;
  bool autoConfuse = true;
  std::string look = "tube";
  std::vector<std::string> pictures;  // one a kind
  int columns() const { return kinds + spare; }
};

}  // namespace piecewise::levels
