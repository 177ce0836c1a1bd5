#pragma once
// The recipe of a column-sorting level (content/levels/Sort_01.recipe.json):
//
//   {"kind": "column_sort", "kinds": 3, "capacity": 3, "perKind": 3, "spare": 1,
//    "seed": 5, "fewestMoves": [4, 6], "look": "tube", "tutorial": true,
//    "pictures": ["pictures/cherries", "pictures/fish", "pictures/grapes"]}
//
// kinds: 2 to 6; capacity: the slots of each column, 3 to 5; perKind (optional, the
// capacity): items of each kind; spare (optional, 0): empty columns beyond one a kind;
// seed: fixes the stored arrangement; autoConfuse (optional, true): the game deals the
// items anew at every start; fewestMoves (optional): the least and the most of the fewest
// moves that sort the stored arrangement: the seeded deal is drawn again until one needs
// that many, so that the level is as hard as meant (a level with it keeps its arrangement,
// so autoConfuse is false and may not be set true); look (optional, "tube"): "tube", "jar"
// or "shelf"; tutorial (optional, false): the hand shows the first move of a shortest way
// until the player has made a move (a stored arrangement only); pictures (optional, a
// built-in set): one sprite under content/sprites a kind, no two of them look-alikes
// (look_alike.h), each big enough to show at least 100 reference pixels on its smaller
// side. A level must leave a free slot somewhere, or no item could ever move.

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
  int fewestLeast = 0, fewestMost = 0;  // both 0: any deal that is not sorted yet
  bool tutorial = false;
  bool hasBand() const { return fewestMost > 0; }
  int columns() const { return kinds + spare; }
};

}  // namespace piecewise::levels
