#pragma once
// Making a column-sorting level from its recipe: the item and column sprites, the scene,
// both written aside and swapped in like every level.

#include <filesystem>

#include "tools/levels/level_builder.h"
#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

LevelBuild BuildColumnSortLevel(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);

}  // namespace piecewise::levels
