#pragma once
// The column-sorting kind's part of building a level: its one-line summary. The art and the
// scene come from column_sort_art.h and column_sort_scene.h; the shared build steps in
// level_builder.cpp run them and write the files like every level.

#include <string>

#include "tools/levels/level_files.h"
#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

std::string ColumnSortSummary(const LevelRecipe& recipe, const LevelWrite& written);

}  // namespace piecewise::levels
