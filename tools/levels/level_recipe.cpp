/*
 * Lists the recipe files of the levels folder and turns recipe text into a checked LevelRecipe.
 * ReadRecipe loads a file and takes the level's name from the file name, then hands both to
 * ParseRecipe, which reads the kind first, looks it up in the kind table and lets that kind read
 * its own fields. Failures come back as text in RecipeRead::error with the recipe perhaps half
 * filled, so ok() has to be checked before the details are used.
 */
#include "tools/levels/level_recipe.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content.h"
#include "engine/json_reading.h"
#include "tools/levels/level_kinds.h"
#include "tools/levels/recipe_fields.h"

namespace piecewise::levels {
namespace {

constexpr std::string_view kSuffix = ".recipe.json";

}  // namespace

RecipeRead ParseRecipe(const std::string& text, const std::string& name, const std::string& file,
                       const std::filesystem::path& contentRoot) {
  RecipeRead out;
  LevelRecipe& r = out.recipe;
  r.name = name;
  r.file = file;
  engine::JsonFault fault;
  const std::optional<nlohmann::json> parsed = engine::ReadJsonText<nlohmann::json>(text, &fault);
  if (!parsed) {
    out.error = file + ": (file): not valid JSON at " + fault.Describe();
    return out;
  }
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) {
    out.error = file + ": (file): not a JSON object";
    return out;
  }
  // RecipeLevelName gives an empty name for a file without the suffix, so such a file read
  // directly is refused here.
  if (!engine::Content::IsSafeName(name) || name.empty()) {
    out.error = file + ": (file): \"" + name + "\" cannot name a level scene";
    return out;
  }
  RecipeFields read(doc, "level", file, contentRoot);
  if (!read.String("kind", r.kind)) {
    out.error = read.error();
    return out;
  }
  const LevelKind* kind = FindKind(r.kind);
  if (!kind) {
    out.error = file + ": kind: unknown kind \"" + r.kind + "\" (the tools know " +
                KnownKindNames() + ")";
    return out;
  }
  RecipeFields fields(doc, r.kind, file, contentRoot);
  try {
    // The && stops at the first failure, so the kind reads its fields only when no unknown field
    // is present and the seed has been read.
    if (fields.OnlyKnown(kind->fields()) && fields.Seed("seed", r.seed))
      r.details = kind->ReadFields(fields);
  } catch (const nlohmann::json::exception& e) {
    // A kind that reads a value of a sort it did not check for.
    out.error = file + ": " + e.what();
    return out;
  }
  if (fields.failed() || !r.details)
    out.error = fields.failed() ? fields.error() : file + ": the " + r.kind + " kind read nothing";
  return out;
}

RecipeRead ReadRecipe(const std::filesystem::path& path, const std::filesystem::path& contentRoot) {
  const std::string file = "levels/" + path.filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    RecipeRead out;
    out.recipe.file = file;
    out.error = file + ": cannot be read";
    return out;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseRecipe(text.str(), RecipeLevelName(path), file, contentRoot);
}

std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& contentRoot) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(contentRoot / "levels", ec)) {
    std::error_code looked;  // a link that leads nowhere (or round in a loop) is no recipe
    if (entry.is_regular_file(looked) && !RecipeLevelName(entry.path()).empty())
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string RecipeLevelName(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  // A file called just ".recipe.json" has no level name, hence <= and not <. The suffix has 12
  // characters, so the 20 of "Level_01.recipe.json" leave the first 8.
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return {};
  return name.substr(0, name.size() - kSuffix.size());
}

}  // namespace piecewise::levels
