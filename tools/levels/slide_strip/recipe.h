#pragma once
// The recipe of a sliding-strip level (content/levels/Strip_01.recipe.json):
//
//   {"kind": "slide_strip", "picture": "pictures/cottage", "bands": 3, "snap": 60,
//    "seed": 4, "tutorial": true}
//
// picture: a sprite name under content/sprites; bands: 2 to 6 strips, each at least
// kLeastBandPixels high; snap: how close a tile's centre must come to its place to glide
// in, in sprite pixels (a hundredth of a world unit), 20 to 150; seed: fixes where each
// strip starts; tutorial (optional, false): the hand showing the first drag.

#include <string>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

constexpr int kFewestBands = 2;
constexpr int kMostBands = 6;
constexpr int kLeastBandPixels = 150;

struct SlideStripRecipe : KindRecipe {
  std::string picture;
  int bands = 0;
  int snap = 60;
  bool tutorial = false;
};

}  // namespace piecewise::levels
