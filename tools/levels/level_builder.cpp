/*
 * Turns recipes into levels on disk. For each recipe the kind is looked up, draws the art,
 * composes the scene from that art, and only then are both written, so a failure in the earlier
 * steps touches no level file. The first error ends that recipe but not the run.
 */
#include "tools/levels/level_builder.h"

#include <ostream>

#include "engine/content.h"
#include "tools/levels/level_files.h"
#include "tools/levels/level_kinds.h"

namespace piecewise::levels {

LevelBuild BuildLevel(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  LevelBuild out;
  const LevelKind* kind = FindKind(recipe.kind);
  if (!kind) {
    out.error = recipe.file + ": kind: unknown kind \"" + recipe.kind + "\"";
    return out;
  }
  // Must come before MakeScene, which needs the content root set.
  engine::Content::SetRoot(contentRoot);
  const LevelArt art = kind->MakeArt(recipe, contentRoot);
  if (!art.ok()) {
    out.error = art.error;
    return out;
  }
  const LevelScene scene = kind->MakeScene(recipe, art);
  if (!scene.ok()) {
    out.error = scene.error;
    return out;
  }
  const LevelWrite written = WriteLevel(contentRoot, recipe.name, art, scene.file);
  if (!written.ok()) {
    out.error = recipe.file + ": " + written.error;
    return out;
  }
  out.line = kind->Summary(recipe, written);
  return out;
}

int BuildLevels(const std::filesystem::path& contentRoot, const std::string& only,
                std::ostream& out, std::ostream& err) {
  int failed = 0, seen = 0;
  for (const auto& file : RecipeFiles(contentRoot)) {
    if (!only.empty() && RecipeLevelName(file) != only) continue;
    ++seen;
    const RecipeRead read = ReadRecipe(file, contentRoot);
    // A recipe that cannot be read becomes a failed build, so both failures share the reporting
    // below.
    const LevelBuild built =
        read.ok() ? BuildLevel(read.recipe, contentRoot) : LevelBuild{{}, read.error};
    if (built.ok()) {
      out << built.line << "\n";
    } else {
      err << built.error << "\n";
      ++failed;
    }
  }
  // A run that matched no recipe counts as one failure, so a mistyped level name does not pass as
  // success.
  if (seen == 0) {
    err << (only.empty() ? "no level recipes under levels/"
                         : "no recipe levels/" + only + ".recipe.json")
        << "\n";
    return 1;
  }
  return failed;
}

}  // namespace piecewise::levels
