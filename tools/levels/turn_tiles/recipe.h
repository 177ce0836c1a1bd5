#pragma once
// The recipe of a turning-tiles level (content/levels/Tiles_01.recipe.json):
//
//   {"kind": "turn_tiles", "picture": "pictures/cow", "tiles": 3, "seed": 5, "tutorial": true}
//
// picture: a sprite name under content/sprites; tiles: the grid's side, 2 to 5 (a 5 x 5
// grid still gives tiles of 168 reference pixels); tutorial (optional, false): the hand
// showing the first tap.

#include <string>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

constexpr int kFewestTilesASide = 2;
constexpr int kMostTilesASide = 5;

struct TurnTilesRecipe : KindRecipe {
  std::string picture;
  int tiles = 0;
  bool tutorial = false;
};

}  // namespace piecewise::levels
