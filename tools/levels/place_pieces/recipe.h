#pragma once
// The recipe of a piece-placing level (content/levels/Place_01.recipe.json):
//
//   {"kind": "place_pieces", "pieces": 3, "pictures": ["pictures/cherries", "pictures/car", "pictures/owl"],
//    "seed": 3, "tutorial": true, "spotTilt": 0}
//
// pieces: 3 to 8; pictures: one clip-art sprite under content/sprites a piece, all different (each
// becomes a piece and its spot, in this order: the order hints place them); seed: fixes the
// spots' tilts and the scatter; tutorial (optional, false): the hand shows the first move;
// spotTilt (optional, 0): the spots lean up to this many degrees either way (0 to 25), and
// each piece leans its spot's way when picked up; stages (optional, 1): with 2, the first
// half of the pictures goes on an upper board and the rest on a board below it, all pieces
// scattered on the one tray (at least 4 pieces).

#include <string>
#include <vector>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

struct PlacePiecesRecipe : KindRecipe {
  std::vector<std::string> pictures;
  bool tutorial = false;
  int spotTilt = 0;
  int stages = 1;
  int pieces() const { return static_cast<int>(pictures.size()); }
};

}  // namespace piecewise::levels
