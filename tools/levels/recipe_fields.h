#pragma once
// Reading a recipe's fields, for every kind: each read checks the value's type and range,
// and the first that fails refuses the recipe with the file and the field named
// ("levels/Level_07.recipe.json: pieces: expected a whole number from 4 to 12, not 3").
// Once one read has failed the later ones do nothing and answer false.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace piecewise::levels {

class RecipeFields {
 public:
  RecipeFields(const nlohmann::json& doc, std::string kind, std::string file,
               std::filesystem::path contentRoot)
      : doc_(doc), kind_(std::move(kind)), file_(std::move(file)), root_(std::move(contentRoot)) {}

  bool String(const char* field, std::string& to);
  // A whole number from least to most; an optional field that is absent keeps `to`.
  bool Int(const char* field, int& to, int least, int most, bool optional = false);
  bool Seed(const char* field, std::uint64_t& to);
  // Optional: absent keeps `to`.
  bool Bool(const char* field, bool& to);
  // Optional: absent keeps `to`; otherwise one of `choices`.
  bool OneOf(const char* field, std::string& to, const std::vector<std::string>& choices);
  // A sprite name under content/sprites whose picture exists.
  bool Picture(const char* field, std::string& to);
  // A list of `count` different pictures; absent (when optional) keeps `to`.
  bool Pictures(const char* field, std::vector<std::string>& to, int count, bool optional);
  // Refuses every field that is not "kind", "seed" or one of the kind's.
  bool OnlyKnown(const std::vector<std::string>& kindFields);

  // Refuses the recipe; always false.
  bool Fail(const std::string& field, const std::string& what);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const nlohmann::json& doc() const { return doc_; }
  bool Has(const char* field) const { return doc_.contains(field); }

 private:
  bool Present(const char* field);
  bool CheckPicture(const std::string& field, const std::string& name);

  const nlohmann::json& doc_;
  std::string kind_, file_;
  std::filesystem::path root_;
  std::string error_;
};

}  // namespace piecewise::levels
