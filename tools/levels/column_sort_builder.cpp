/*
 * Formats a built level's recipe and its written files as one aligned line of text.
 */
#include "tools/levels/column_sort_builder.h"

#include <cstdio>

namespace piecewise::levels {

std::string ColumnSortSummary(const LevelRecipe& recipe, const LevelWrite& written) {
  const ColumnSortRecipe& s = recipe.sort;
  // snprintf cuts a longer line to 255 characters and its end mark. The KB are whole ones, rounded
  // down: 2047 bytes show as 1.
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %s  %d kinds x %d in %d columns of %d, %-5s %s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), s.kinds, s.perKind, s.columns(), s.capacity,
                s.look.c_str(), s.autoConfuse ? "dealt at start" : "stored arrangement", written.files,
                written.spriteBytes / 1024);
  return line;
}

}  // namespace piecewise::levels
