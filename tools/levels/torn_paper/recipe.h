#pragma once
// The recipe of a torn-paper level (content/levels/Level_01.recipe.json):
//
//   {"kind": "torn_paper", "picture": "pictures/owl", "pieces": 6, "seed": 17,
//    "tutorial": true, "distanceCheck": 7}
//
// picture: a sprite name under content/sprites; pieces: 4 to 16; seed: fixes the tear and
// the scatter; tutorial (optional, false): the hand showing how to drag; distanceCheck
// (optional, 7): the snap radius in world units.

#include <string>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

constexpr int kFewestPieces = 4;
constexpr int kMostPieces = 16;
constexpr int kDefaultDistanceCheck = 7;

struct TornPaperRecipe : KindRecipe {
  std::string picture;
  int pieces = 0;
  bool tutorial = false;
  int distanceCheck = kDefaultDistanceCheck;
};

}  // namespace piecewise::levels
