/*
 * Turns the JSON text of a column-sorting recipe into the recipe the level is built from, or into
 * one error message that names the file and the field. ParseColumnSortRecipe goes field by field
 * and stops at the first fault. The order matters: capacity bounds perKind, and the number of
 * kinds decides how many pictures ReadPictures wants. Reader carries the document and the result
 * between the steps. After a failure the recipe may be partly filled, so out.error has to be
 * looked at first.
 */
#include "tools/levels/column_sort_recipe.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/content.h"
#include "tools/levels/level_recipe.h"

namespace piecewise::levels {
namespace {

// A new field has to be added here and to the message in ParseColumnSortRecipe, or recipes that
// use it are turned away.
const std::set<std::string> kFields = {"kind", "kinds",  "capacity", "perKind", "spare",
                                       "seed", "autoConfuse", "look", "pictures"};
// Taken from the front, one for each kind, so the list must stay at least as long as the largest
// number of kinds allowed (6).
const std::vector<std::string> kDefaultPictures = {
    "pictures/cherries", "pictures/fish",      "pictures/owl",
    "pictures/sailboat", "pictures/pineapple", "pictures/car"};

struct Reader {
  const nlohmann::json& doc;
  RecipeRead& out;

  // Returns false in every case, so that a check can report and leave in one statement.
  bool Fail(const std::string& field, const std::string& what) {
    out.error = out.recipe.file + ": " + field + ": " + what;
    return false;
  }
  // An optional field that is absent leaves `to` as it was, so the caller's default stands. The
  // range is tested on 64 bits before the value is narrowed to int.
  bool Int(const char* field, int& to, int least, int most, bool optional) {
    if (!doc.contains(field))
      return optional || Fail(field, "missing (every column-sort recipe names it)");
    const auto& v = doc[field];
    if (!v.is_number_integer() || v.get<std::int64_t>() < least || v.get<std::int64_t>() > most)
      return Fail(field, "expected a whole number from " + std::to_string(least) + " to " +
                             std::to_string(most) + ", not " + v.dump());
    to = v.get<int>();
    return true;
  }
};

// Needs s.kinds already read and in range, since it sizes the default list and the expected count.
bool ReadPictures(Reader& r, const std::filesystem::path& root, ColumnSortRecipe& s) {
  if (!r.doc.contains("pictures")) {
    s.pictures.assign(kDefaultPictures.begin(), kDefaultPictures.begin() + s.kinds);
  } else {
    const auto& list = r.doc["pictures"];
    if (!list.is_array() || static_cast<int>(list.size()) != s.kinds)
      return r.Fail("pictures", "expected a list of " + std::to_string(s.kinds) + " sprite names");
    std::set<std::string> seen;
    for (const auto& p : list) {
      if (!p.is_string()) return r.Fail("pictures", "expected sprite names, not " + p.dump());
      if (!seen.insert(p.get<std::string>()).second)
        return r.Fail("pictures", "\"" + p.get<std::string>() + "\" twice: kinds must look apart");
      s.pictures.push_back(p.get<std::string>());
    }
  }
  for (const std::string& p : s.pictures) {
    // Tested before the name becomes part of a path on disk.
    if (p.empty() || !engine::Content::IsSafeName(p))
      return r.Fail("pictures", "\"" + p + "\" is not a sprite name");
    if (!std::filesystem::is_regular_file(root / "sprites" / (p + ".png")))
      return r.Fail("pictures", "no picture \"" + p + "\" (looked for sprites/" + p + ".png)");
  }
  return true;
}

}  // namespace

void ParseColumnSortRecipe(const std::string& text, const std::filesystem::path& contentRoot,
                           RecipeRead& out) {
  // With exceptions off, broken JSON comes back as a discarded value, which is tested below.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  Reader r{doc, out};
  if (doc.is_discarded() || !doc.is_object()) {
    r.Fail("(file)", "not a JSON object");
    return;
  }
  // A misspelt optional field would otherwise be passed over and its default used without a word.
  for (const auto& [key, value] : doc.items())
    if (!kFields.contains(key)) {
      r.Fail(key, "not a column-sort recipe field (known: kind, kinds, capacity, perKind, spare, "
                  "seed, autoConfuse, look, pictures)");
      return;
    }
  LevelRecipe& recipe = out.recipe;
  recipe.kind = kColumnSortKind;
  ColumnSortRecipe& s = recipe.sort;
  if (!r.Int("kinds", s.kinds, 2, 6, false) || !r.Int("capacity", s.capacity, 3, 5, false)) return;
  // The default is full columns; it has to be set after capacity is read and before the optional
  // perKind.
  s.perKind = s.capacity;
  if (!r.Int("perKind", s.perKind, 1, s.capacity, true) || !r.Int("spare", s.spare, 0, 2, true))
    return;
  // A negative number or one written as 3.0 is not an unsigned number to the parser, so both are
  // refused.
  if (!doc.contains("seed") || !doc["seed"].is_number_unsigned()) {
    r.Fail("seed", "expected a whole number 0 or more");
    return;
  }
  recipe.seed = doc["seed"].get<std::uint64_t>();
  if (doc.contains("autoConfuse")) {
    if (!doc["autoConfuse"].is_boolean()) {
      r.Fail("autoConfuse", "expected true or false");
      return;
    }
    s.autoConfuse = doc["autoConfuse"].get<bool>();
  }
  if (doc.contains("look")) {
    if (!doc["look"].is_string() || (doc["look"] != "tube" && doc["look"] != "jar" &&
                                     doc["look"] != "shelf")) {
      r.Fail("look", "expected \"tube\", \"jar\" or \"shelf\"");
      return;
    }
    s.look = doc["look"].get<std::string>();
  }
  // Equality fails too: 4 kinds of 4 items in columns with 16 slots in all leave no gap to move
  // into.
  if (s.kinds * s.perKind >= s.columns() * s.capacity) {
    r.Fail("spare", "every slot would be taken, so no item could move: add a spare column or "
                    "lower perKind");
    return;
  }
  ReadPictures(r, contentRoot, s);
}

}  // namespace piecewise::levels
