#pragma once
// `piecewise levels build`: every recipe under content/levels made into its level. A bad
// recipe is reported with its file and field and its level is left as it was; the others
// are still built.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

struct LevelBuild {
  std::string line;   // what was made, one line
  std::string error;  // why nothing was made; empty when built
  bool ok() const { return error.empty(); }
};

// Makes and writes one level. Sets the engine's content root; no runtime may be alive.
LevelBuild BuildLevel(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);

// Builds every recipe (or only the level named `only`), one line each on `out`, problems on
// `err`. Answers the number of levels that could not be built.
int BuildLevels(const std::filesystem::path& contentRoot, const std::string& only,
                std::ostream& out, std::ostream& err);

}  // namespace piecewise::levels
