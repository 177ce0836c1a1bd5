#pragma once
// Text files in the player's persistent data folder, and a JSON reader for their text.
// File names stay inside that folder: an absolute name or one climbing out with ".." is
// refused with a logged error.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace piecewise {

class DataController {
 public:
  // The persistent path of fileName; none for a refused name.
  static std::optional<std::string> GetFilePath(const std::string& fileName);
  // Creates or replaces the file. Answers false (and logs why) when it cannot.
  static bool WriteToFile(const std::string& fileName, const std::string& data);
  // The whole text; the empty text and the warning "File not found!" when it is missing.
  // Any other failure (a folder in its place, an unreadable file) answers the empty text
  // with an error naming the file and the reason.
  static std::string ReadFromFile(const std::string& fileName);
  static bool IsExist(const std::string& fileName);

  // The record read from JSON text; none (with the parser's message logged) when the text
  // is no JSON or does not fit T.
  template <class T>
  static std::optional<T> ParseTo(const std::string& data) {
    nlohmann::json j = nlohmann::json::parse(data, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
      LogParseError("the text is not JSON");
      return std::nullopt;
    }
    return FromJson<T>(j);
  }
  template <class T, class Unused>
  static std::optional<T> ParseTo(const Unused& /*obj*/, const std::string& data) {
    return ParseTo<T>(data);
  }

 private:
  template <class T>
  static std::optional<T> FromJson(const nlohmann::json& j) {
    // nlohmann reports a mismatched record by throwing; the throw stays inside this call.
    try {
      return j.get<T>();
    } catch (const nlohmann::json::exception& e) {
      LogParseError(e.what());
      return std::nullopt;
    }
  }
  static void LogParseError(const std::string& what);
};

}  // namespace piecewise
