#pragma once
// The recipe of a piece-joining level (content/levels/Join_01.recipe.json):
//
//   {"kind": "join_pieces", "stages": 1, "pictures": ["pictures/owl"], "rows": 1,
//    "columns": 2, "seed": 3, "tutorial": true}
//
// stages: pictures in the level, 1 or 2; pictures: one sprite under content/sprites a
// stage, all different; rows and columns: how each picture is cut (every piece at least
// 150 reference pixels across, so at most 4 x 4 for one picture and 3 x 3 for two);
// seed: fixes the scatter; tutorial (optional, false): the hand shows the first join.

#include <string>
#include <vector>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

struct JoinPiecesRecipe : KindRecipe {
  int stages = 1;
  std::vector<std::string> pictures;
  int rows = 1;
  int columns = 2;
  bool tutorial = false;
  int pieces() const { return rows * columns; }
};

}  // namespace piecewise::levels
