/*
 * Checks the values of a parsed JSON recipe one by one and copies them out. Each reader ends in
 * true or in Fail, which keeps the error that failed() tests, so a chain of reads reports the
 * first fault. Readers of optional fields look for absence before anything else and then leave the
 * caller's default alone.
 */
#include "tools/levels/recipe_fields.h"

#include <set>
#include <system_error>

#include "engine/content.h"

namespace piecewise::levels {

bool RecipeFields::Fail(const std::string& field, const std::string& what) {
  // Only the first message is kept. The constant false lets a reader refuse and return in one
  // statement.
  if (error_.empty()) error_ = file_ + ": " + field + ": " + what;
  return false;
}

bool RecipeFields::Present(const char* field) {
  if (failed()) return false;
  return doc_.contains(field) || Fail(field, "missing (every " + kind_ + " recipe names it)");
}

bool RecipeFields::String(const char* field, std::string& to) {
  if (!Present(field)) return false;
  if (!doc_[field].is_string()) return Fail(field, "expected a string");
  to = doc_[field].get<std::string>();
  return true;
}

bool RecipeFields::Int(const char* field, int& to, int least, int most, bool optional) {
  if (failed()) return false;
  if (optional && !doc_.contains(field)) return true;
  if (!Present(field)) return false;
  const auto& v = doc_[field];
  // The type is tested before the value is fetched, as get would throw on a string. Comparing in
  // 64 bits before narrowing keeps 4294967299 from passing as 3.
  if (!v.is_number_integer() || v.get<std::int64_t>() < least || v.get<std::int64_t>() > most)
    return Fail(field, "expected a whole number from " + std::to_string(least) + " to " +
                           std::to_string(most) + ", not " + v.dump());
  to = v.get<int>();
  return true;
}

bool RecipeFields::Seed(const char* field, std::uint64_t& to) {
  if (!Present(field)) return false;
  const auto& v = doc_[field];
  // The JSON parser stores whole numbers without a minus sign as unsigned, so -1 and 3.0 are both
  // refused here.
  if (!v.is_number_unsigned()) return Fail(field, "expected a whole number 0 or more, not " + v.dump());
  to = v.get<std::uint64_t>();
  return true;
}

bool RecipeFields::Bool(const char* field, bool& to) {
  if (failed()) return false;
  if (!doc_.contains(field)) return true;
  if (!doc_[field].is_boolean()) return Fail(field, "expected true or false");
  to = doc_[field].get<bool>();
  return true;
}

bool RecipeFields::OneOf(const char* field, std::string& to, const std::vector<std::string>& choices) {
  if (failed()) return false;
  if (!doc_.contains(field)) return true;
  const auto& v = doc_[field];
  for (const std::string& c : choices)
    if (v.is_string() && v.get<std::string>() == c) {
      to = c;
      return true;
    }
  std::string list;
  // Joins the choices as a sentence would: three of them read "a", "b" or "c".
  for (std::size_t i = 0; i < choices.size(); ++i)
    list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + ("\"" + choices[i] + "\"");
  return Fail(field, "expected " + list);
}

bool RecipeFields::CheckPicture(const std::string& field, const std::string& name) {
  // The name is checked before it becomes part of a path, so a refused name never reaches the
  // disk.
  if (name.empty() || !engine::Content::IsSafeName(name))
    return Fail(field, "\"" + name + "\" is not a sprite name");
  // With an error code the file test answers false on a disk error instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(root_ / "sprites" / (name + ".png"), ec))
    return Fail(field, "no picture \"" + name + "\" (looked for sprites/" + name + ".png)");
  return true;
}

bool RecipeFields::Picture(const char* field, std::string& to) {
  // `to` is already overwritten when the picture check fails, unlike in Pictures.
  return String(field, to) && CheckPicture(field, to);
}

bool RecipeFields::Pictures(const char* field, std::vector<std::string>& to, int count,
                            bool optional) {
  if (failed()) return false;
  if (optional && !doc_.contains(field)) return true;
  if (!Present(field)) return false;
  const auto& list = doc_[field];
  if (!list.is_array() || static_cast<int>(list.size()) != count)
    return Fail(field, "expected a list of " + std::to_string(count) + " sprite names");
  // Names gather in a local list, so `to` keeps its old value if a later name is refused.
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const auto& p : list) {
    if (!p.is_string()) return Fail(field, "expected sprite names, not " + p.dump());
    const std::string name = p.get<std::string>();
    if (!seen.insert(name).second)
      return Fail(field, "\"" + name + "\" twice: kinds must look apart");
    if (!CheckPicture(field, name)) return false;
    names.push_back(name);
  }
  to = std::move(names);
  return true;
}

bool RecipeFields::OnlyKnown(const std::vector<std::string>& kindFields) {
  if (failed()) return false;
  std::string known = "kind, seed";
  for (const std::string& f : kindFields) known += ", " + f;
  for (const auto& [key, value] : doc_.items()) {
    if (key == "kind" || key == "seed") continue;
    bool ours = false;
    for (const std::string& f : kindFields) ours = ours || f == key;
    // The message lists the accepted names, so a misspelt field can be put right from it.
    if (!ours) return Fail(key, "not a recipe field of kind " + kind_ + " (known: " + known + ")");
  }
  return true;
}

}  // namespace piecewise::levels
