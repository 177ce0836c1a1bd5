#pragma once
// The recipe of a scrolling-texture level (content/levels/Scroll_01.recipe.json):
//
//   {"kind": "scroll_texture", "picture": "pictures/cow", "bands": 3, "snap": 60,
//    "seed": 7, "tutorial": true}
//
// picture: a sprite under content/sprites; bands: 2 to 6 covers, one band of the picture
// each, every band at least kBandLeastPixels tall once the picture is fitted; snap
// (optional, 50): how close a release must come to the right offset, in thousandths of the
// band's width, 20 to 100; seed: fixes each band's right offset and where it starts;
// tutorial (optional, false): the hand that shows the first drag.

#include <string>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

struct ScrollTextureRecipe : KindRecipe {
  std::string picture;
  int bands = 0;
  int snap = 50;
  bool tutorial = false;
};

}  // namespace piecewise::levels
