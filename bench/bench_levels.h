#pragma once
// The shipped levels the drawing benchmarks measure: the heaviest level of each puzzle kind
// (the one with the biggest scene file, which holds the most pieces and pictures), loaded
// in the real game through the scene loader.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_stage.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_recipe.h"

namespace piecewise::bench {

struct KindLevel {
  std::string kind;
  std::string level;
};

// One level per kind, by kind name.
inline std::vector<KindLevel> HeaviestLevels() {
  namespace fs = std::filesystem;
  std::map<std::string, std::pair<std::uintmax_t, std::string>> best;
  for (const fs::path& file : levels::RecipeFiles(ContentRoot())) {
    const levels::RecipeRead read = levels::ReadRecipe(file, ContentRoot());
    if (!read.ok()) continue;
    std::error_code ec;
    const std::uintmax_t size =
        fs::file_size(ContentRoot() / "scenes" / (read.recipe.name + ".json"), ec);
    if (ec) continue;
    auto& held = best[read.recipe.kind];
    if (size > held.first) held = {size, read.recipe.name};
  }
  std::vector<KindLevel> out;
  for (const auto& [kind, level] : best) out.push_back({kind, level.second});
  return out;
}

// Every shipped level, in level order.
inline std::vector<std::string> AllLevels() { return levels::LevelsToCheck(ContentRoot()); }

}  // namespace piecewise::bench
