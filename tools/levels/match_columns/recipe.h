#pragma once
// The recipe of a column-matching level (content/levels/Match_01.recipe.json):
//
//   {"kind": "match_columns", "columns": 3, "spare": 2, "rule": "parallel", "seed": 5,
//    "pictures": ["pictures/cherries", "pictures/fish", "pictures/owl"], "tutorial": true}
//
// columns: 3 to 6 columns, one kind of item a column, two items a kind; spare: 1 to 3 free
// zones in a row below the columns; rule: "parallel" (each column one kind) or
// "color_order" (and the top row's kinds count up or down one a column: the items are
// coloured tiles along a ramp with as many dots as their number, and take no pictures);
// pictures: one clip-art sprite a column under "parallel", all different; seed: fixes the
// starting arrangement; tutorial (optional, false): the hand shows the first move;
// autoConfuse (optional, false): deal the items anew at every start; shuffleZones
// (optional, false): the zones change places at every start, the strings still showing
// which two make a column.

#include <string>
#include <vector>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

struct MatchColumnsRecipe : KindRecipe {
  int columns = 3;
  int spare = 1;
  std::string rule = "parallel";
  std::vector<std::string> pictures;
  bool tutorial = false;
  bool autoConfuse = false;
  bool shuffleZones = false;
  bool colourOrder() const { return rule == "color_order"; }
};

}  // namespace piecewise::levels
