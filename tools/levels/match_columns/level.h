#pragma once
// How a column-matching level is drawn and laid out: the slots and items as sprites, the
// strings as lines beneath them (sprites and lines sort together, so a string passes
// behind the slots it links), the starting arrangement dealt from the seed and proved
// winnable by the search.

#include <filesystem>

#include "engine/math.h"
#include "tools/levels/level_art.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_scene.h"

namespace piecewise::levels {

struct MatchLayout {
  float gap = 2;      // between column centres
  float item = 1.4f;  // item side, world units
  float slot = 1.6f;  // zone side
  float topY = 4.2f, bottomY = -2.4f, spareY = -5.0f;
  float ColumnX(int column, int columns) const;
};

MatchLayout MatchLayoutOf(int columns);
LevelArt MakeMatchArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);
LevelScene ComposeMatchScene(const LevelRecipe& recipe, const LevelArt& art);

}  // namespace piecewise::levels
