#include "tools/levels/level_recipe.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/content.h"

namespace piecewise::levels {
namespace {

constexpr std::string_view kSuffix = ".recipe.json";
const std::set<std::string> kFields = {"kind", "picture",  "pieces",
                                       "seed", "tutorial", "distanceCheck"};

class Checker {
 public:
  Checker(const nlohmann::json& doc, RecipeRead& out) : doc_(doc), out_(out) {}

  // Each returns false once the recipe is refused.
  bool String(const char* field, std::string& to) {
    if (!Present(field)) return false;
    if (!doc_[field].is_string()) return Fail(field, "expected a string");
    to = doc_[field].get<std::string>();
    return true;
  }
  bool Int(const char* field, int& to, int least, int most, bool optional = false) {
    if (optional && !doc_.contains(field)) return true;
    if (!Present(field)) return false;
    const auto& v = doc_[field];
    if (!v.is_number_integer() || v.get<std::int64_t>() < least || v.get<std::int64_t>() > most)
      return Fail(field, "expected a whole number from " + std::to_string(least) + " to " +
                             std::to_string(most) + ", not " + v.dump());
    to = v.get<int>();
    return true;
  }
  bool Seed(const char* field, std::uint64_t& to) {
    if (!Present(field)) return false;
    const auto& v = doc_[field];
    if (!v.is_number_unsigned())
      return Fail(field, "expected a whole number 0 or more, not " + v.dump());
    to = v.get<std::uint64_t>();
    return true;
  }
  bool Bool(const char* field, bool& to) {
    if (!doc_.contains(field)) return true;
    if (!doc_[field].is_boolean()) return Fail(field, "expected true or false");
    to = doc_[field].get<bool>();
    return true;
  }
  bool Fail(const std::string& field, const std::string& what) {
    out_.error = out_.recipe.file + ": " + field + ": " + what;
    return false;
  }

 private:
  bool Present(const char* field) {
    return doc_.contains(field) || Fail(field, "missing (every recipe names it)");
  }
  const nlohmann::json& doc_;
  RecipeRead& out_;
};

bool CheckPicture(Checker& check, const LevelRecipe& r, const std::filesystem::path& root) {
  if (!engine::Content::IsSafeName(r.picture) || r.picture.empty())
    return check.Fail("picture", "\"" + r.picture + "\" is not a sprite name");
  const auto file = root / "sprites" / (r.picture + ".png");
  if (!std::filesystem::is_regular_file(file))
    return check.Fail(
        "picture", "no picture \"" + r.picture + "\" (looked for sprites/" + r.picture + ".png)");
  return true;
}

}  // namespace

RecipeRead ParseRecipe(const std::string& text, const std::string& name, const std::string& file,
                       const std::filesystem::path& contentRoot) {
  RecipeRead out;
  out.recipe.name = name;
  out.recipe.file = file;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  Checker check(doc, out);
  if (doc.is_discarded() || !doc.is_object()) {
    check.Fail("(file)", "not a JSON object");
    return out;
  }
  if (!engine::Content::IsSafeName(name) || name.empty()) {
    check.Fail("(file)", "\"" + name + "\" cannot name a level scene");
    return out;
  }
  if (doc.contains("kind") && doc["kind"] == kColumnSortKind) {
    ParseColumnSortRecipe(text, contentRoot, out);
    return out;
  }
  for (const auto& [key, value] : doc.items())
    if (!kFields.contains(key)) {
      check.Fail(
          key, "not a recipe field (known: kind, picture, pieces, seed, tutorial, distanceCheck)");
      return out;
    }
  LevelRecipe& r = out.recipe;
  if (!check.String("kind", r.kind)) return out;
  if (r.kind != "torn_paper") {
    check.Fail("kind", "unknown kind \"" + r.kind + "\" (the builder makes \"torn_paper\" and \"column_sort\")");
    return out;
  }
  if (!check.String("picture", r.picture) || !CheckPicture(check, r, contentRoot)) return out;
  if (!check.Int("pieces", r.pieces, kFewestPieces, kMostPieces)) return out;
  if (!check.Seed("seed", r.seed)) return out;
  if (!check.Bool("tutorial", r.tutorial)) return out;
  check.Int("distanceCheck", r.distanceCheck, 1, 20, true);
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
  for (const auto& entry : std::filesystem::directory_iterator(contentRoot / "levels", ec))
    if (entry.is_regular_file() && !RecipeLevelName(entry.path()).empty())
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string RecipeLevelName(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return {};
  return name.substr(0, name.size() - kSuffix.size());
}

}  // namespace piecewise::levels
