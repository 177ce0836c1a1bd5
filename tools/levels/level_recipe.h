#pragma once
// A level recipe: the few values a designer writes for a level, from which the builder
// makes the level's scene and sprites. content/levels/NAME.recipe.json, for example
//
//   {"kind": "torn_paper", "seed": 17, "picture": "pictures/owl", "pieces": 6}
//
// Every recipe names its kind, which picks the entry of the kind table (level_kinds.h) that
// reads the rest, makes the level and checks it, and a seed (a whole number 0 or more) that
// fixes whatever the kind draws at random. The other fields are the kind's own; any field
// the kind does not know is refused, so a typo cannot pass unnoticed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace piecewise::levels {

// The fields of one kind's recipe; each kind derives its own.
struct KindRecipe {
  virtual ~KindRecipe() = default;
};

struct LevelRecipe {
  std::string name;  // the level scene's name: the file name before ".recipe.json"
  std::string file;  // for messages: "levels/Level_01.recipe.json" under the content root
  std::string kind;
  std::uint64_t seed = 0;
  std::shared_ptr<const KindRecipe> details;  // the kind's own fields

  // The kind's fields, as the kind that read them knows them.
  template <class T>
  const T& as() const {
    return dynamic_cast<const T&>(*details);
  }
};

struct RecipeRead {
  LevelRecipe recipe;
  std::string error;  // "levels/Level_01.recipe.json: picture: ..."; empty when usable
  bool ok() const { return error.empty(); }
};

// Checks the text, and the pictures it names under contentRoot.
RecipeRead ParseRecipe(const std::string& text, const std::string& name, const std::string& file,
                       const std::filesystem::path& contentRoot);
RecipeRead ReadRecipe(const std::filesystem::path& path, const std::filesystem::path& contentRoot);

// content/levels/*.recipe.json, sorted by name.
std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& contentRoot);
// "Level_01" of ".../Level_01.recipe.json"; empty for another kind of file.
std::string RecipeLevelName(const std::filesystem::path& path);

}  // namespace piecewise::levels
