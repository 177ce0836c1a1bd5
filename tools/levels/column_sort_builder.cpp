#include "tools/levels/column_sort_builder.h"

#include <cstdio>

#include "engine/content.h"
#include "tools/levels/column_sort_art.h"
#include "tools/levels/column_sort_scene.h"
#include "tools/levels/level_files.h"

namespace piecewise::levels {

LevelBuild BuildColumnSortLevel(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  LevelBuild out;
  engine::Content::SetRoot(contentRoot);
  const LevelArt art = MakeColumnSortArt(recipe, contentRoot);
  if (!art.ok()) {
    out.error = art.error;
    return out;
  }
  const LevelScene scene = ComposeColumnSortScene(recipe, art);
  if (!scene.ok()) {
    out.error = scene.error;
    return out;
  }
  const LevelWrite written = WriteLevel(contentRoot, recipe.name, art, scene.file);
  if (!written.ok()) {
    out.error = recipe.file + ": " + written.error;
    return out;
  }
  const ColumnSortRecipe& s = recipe.sort;
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %s  %d kinds x %d in %d columns of %d, %-5s %s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), s.kinds, s.perKind, s.columns(), s.capacity,
                s.look.c_str(), s.autoConfuse ? "dealt at start" : "stored arrangement", written.files,
                written.spriteBytes / 1024);
  out.line = line;
  return out;
}

}  // namespace piecewise::levels
