#pragma once
// The recipe of a turn-upright level (content/levels/Upright_01.recipe.json):
//
//   {"kind": "turn_upright", "picture": "pictures/owl", "rows": 2, "columns": 2,
//    "fric": 14, "seed": 3, "tutorial": true, "leastTurn": 90}
//
// picture: a sprite name under content/sprites; rows, columns: the grid of round parts the
// picture is cut into (1 to 5 rows, 1 to 4 columns, so that a part stays at least 150
// reference pixels across); fric: how fast a held part catches up with the pointer, per
// second (higher follows more tightly); seed: fixes the start turns; tutorial (optional,
// false): the hand circling the first part; leastTurn (optional, 60): the smallest start
// turn of a part away from upright, in degrees.

#include <string>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

constexpr int kMostUprightRows = 5;
constexpr int kMostUprightColumns = 4;
constexpr int kFewestFric = 3;
constexpr int kMostFric = 40;
// A start turn must stay clear of the window in which a release completes a part.
constexpr int kFewestLeastTurn = 45;
constexpr int kMostLeastTurn = 170;

struct TurnUprightRecipe : KindRecipe {
  std::string picture;
  int rows = 0;
  int columns = 0;
  int fric = 0;
  bool tutorial = false;
  int leastTurn = 60;
};

}  // namespace piecewise::levels
