#include "tools/levels/level_builder.h"

#include <cstdio>
#include <functional>
#include <ostream>

#include "engine/content.h"
#include "tools/levels/column_sort_art.h"
#include "tools/levels/column_sort_builder.h"
#include "tools/levels/column_sort_scene.h"
#include "tools/levels/level_art.h"
#include "tools/levels/level_files.h"
#include "tools/levels/level_scene.h"

namespace piecewise::levels {
namespace {

std::string TornPaperSummary(const LevelRecipe& r, const LevelWrite& w) {
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %s  %2d pieces  %-22s%s  %d sprites, %ju KB",
                r.name.c_str(), r.kind.c_str(), r.pieces, r.picture.c_str(),
                r.tutorial ? "  tutorial" : "          ", w.files, w.spriteBytes / 1024);
  return line;
}

// What differs between the puzzle kinds; cutting or drawing the art, composing the scene and
// writing the files aside run the same for all.
struct KindSteps {
  std::function<LevelArt(const LevelRecipe&, const std::filesystem::path&)> art;
  std::function<LevelScene(const LevelRecipe&, const LevelArt&)> scene;
  std::function<std::string(const LevelRecipe&, const LevelWrite&)> summary;
};

KindSteps StepsFor(const LevelRecipe& recipe) {
  if (recipe.kind == kColumnSortKind)
    return {MakeColumnSortArt, ComposeColumnSortScene, ColumnSortSummary};
  return {[](const LevelRecipe& r, const std::filesystem::path& root) { return MakeLevelArt(r, root); },
          [](const LevelRecipe& r, const LevelArt& a) { return ComposeLevelScene(r, a); },
          TornPaperSummary};
}

}  // namespace

LevelBuild BuildLevel(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  const KindSteps steps = StepsFor(recipe);
  LevelBuild out;
  engine::Content::SetRoot(contentRoot);
  const LevelArt art = steps.art(recipe, contentRoot);
  if (!art.ok()) {
    out.error = art.error;
    return out;
  }
  const LevelScene scene = steps.scene(recipe, art);
  if (!scene.ok()) {
    out.error = scene.error;
    return out;
  }
  const LevelWrite written = WriteLevel(contentRoot, recipe.name, art, scene.file);
  if (!written.ok()) {
    out.error = recipe.file + ": " + written.error;
    return out;
  }
  out.line = steps.summary(recipe, written);
  return out;
}

int BuildLevels(const std::filesystem::path& contentRoot, const std::string& only,
                std::ostream& out, std::ostream& err) {
  int failed = 0, seen = 0;
  for (const auto& file : RecipeFiles(contentRoot)) {
    if (!only.empty() && RecipeLevelName(file) != only) continue;
    ++seen;
    const RecipeRead read = ReadRecipe(file, contentRoot);
    const LevelBuild built =
        read.ok() ? BuildLevel(read.recipe, contentRoot) : LevelBuild{{}, read.error};
    if (built.ok()) {
      out << built.line << "\n";
    } else {
      err << built.error << "\n";
      ++failed;
    }
  }
  if (seen == 0) {
    err << (only.empty() ? "no level recipes under levels/"
                         : "no recipe levels/" + only + ".recipe.json")
        << "\n";
    return 1;
  }
  return failed;
}

}  // namespace piecewise::levels
