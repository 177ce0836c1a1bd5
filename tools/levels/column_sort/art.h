#pragma once
// The pictures of one column-sorting level: one small sprite a kind, made from the
// recipe's pictures (shrunk to fit a square, keeping their shape, so that kinds differ in
// outline and not only in colour), and the column drawing with a visible slot for each
// place, in the recipe's look.

#include <filesystem>
#include <string>

#include "tools/levels/level_art.h"
#include "tools/levels/column_sort/recipe.h"

namespace piecewise::levels {

// Sizes of a column-sorting level, world units.
struct ColumnSortLayout {
  int columns = 0;
  float gap = 0;     // between column centres
  float item = 0;    // an item's square
  float spaceY = 0;  // between slots
  float baseY = 0;   // where every column's base point lies
  float columnWidth = 0;
  float columnHeight = 0;
  float ColumnX(int column) const;
};

ColumnSortLayout LayoutOf(const ColumnSortRecipe& recipe);

// pieces: "item_1".."item_<kinds>" (kind order), then "column".
LevelArt MakeColumnSortArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);

}  // namespace piecewise::levels
