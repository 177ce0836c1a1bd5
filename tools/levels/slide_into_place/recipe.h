#pragma once
// The recipe of a slide level (content/levels/Slide_01.recipe.json):
//
//   {"kind": "slide_into_place", "picture": "pictures/sunflower", "rows": 3, "columns": 1,
//    "snapPixels": 60, "seed": 3, "tutorial": true}
//
// picture: a sprite under content/sprites; rows: 1 to 6 bands of the picture; columns
// (optional, 1): 1 to 3 pieces a band; snapPixels (optional, 40): how close, in reference
// pixels, a piece must be let go to its place to snap there, 10 to 80; seed: fixes how far
// each piece lies pushed aside; tutorial (optional, false): the hand shows the first slide.
// Every piece must come out at least 150 reference pixels each way.

#include <string>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

struct SlideRecipe : KindRecipe {
  std::string picture;
  int rows = 0;
  int columns = 1;
  int snapPixels = 40;
  bool tutorial = false;
  int pieces() const { return rows * columns; }
};

}  // namespace piecewise::levels
