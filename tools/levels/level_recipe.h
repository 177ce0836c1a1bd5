#pragma once
// A level recipe: the few numbers a designer writes for a level, from which the builder
// makes the level's scene and piece sprites. content/levels/Level_01.recipe.json:
//
//   {"kind": "torn_paper", "picture": "pictures/owl", "pieces": 6, "seed": 17,
//    "tutorial": true, "distanceCheck": 7}
//
// kind: the puzzle kind ("torn_paper" is the only one the builder knows); picture: a sprite
// name under content/sprites; pieces: 4 to 12; seed: a whole number that fixes the tear and
// the scatter; tutorial (optional, false): the hand showing how to drag; distanceCheck
// (optional, 7): the snap radius in world units. Any other field is refused, so a typo
// cannot pass unnoticed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/column_sort_recipe.h"

namespace piecewise::levels {

constexpr int kFewestPieces = 4;
constexpr int kMostPieces = 12;
constexpr int kDefaultDistanceCheck = 7;

struct LevelRecipe {
  std::string name;  // the level scene's name: the file name before ".recipe.json"
  std::string file;  // for messages: "levels/Level_01.recipe.json" under the content root
  std::string kind;
  std::string picture;
  int pieces = 0;
  std::uint64_t seed = 0;
  bool tutorial = false;
  int distanceCheck = kDefaultDistanceCheck;
  ColumnSortRecipe sort;  // kind "column_sort" only
};

struct RecipeRead {
  LevelRecipe recipe;
  std::string error;  // "levels/Level_01.recipe.json: picture: ..."; empty when usable
  bool ok() const { return error.empty(); }
};

// Checks the text and that the picture exists under contentRoot.
RecipeRead ParseRecipe(const std::string& text, const std::string& name, const std::string& file,
                       const std::filesystem::path& contentRoot);
RecipeRead ReadRecipe(const std::filesystem::path& path, const std::filesystem::path& contentRoot);

// content/levels/*.recipe.json, sorted by name.
std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& contentRoot);
// "Level_01" of ".../Level_01.recipe.json"; empty for another kind of file.
std::string RecipeLevelName(const std::filesystem::path& path);

}  // namespace piecewise::levels
