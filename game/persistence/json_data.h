#pragma once
// Authored configuration as JSON files in the shipped configuration folder.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/persistence/file_folders.h"

namespace piecewise {

class JSonData {
 public:
  // The configuration path of a name: <config folder>/<name>.json; none (logged) for a
  // name that would leave the folder.
  static std::optional<std::string> ConfigPath(const std::string& nameFile);

  // Writes `input` as JSON, replacing the file; logs the text, then
  // "Saving data to <path> done!". Answers false (logged) when it cannot.
  template <class T>
  static bool SavingData(const std::string& nameFile, const T& input) {
    auto path = ConfigPath(nameFile);
    if (!path) return false;
    std::string text;
    try {
      text = nlohmann::json(input).dump();
    } catch (const nlohmann::json::exception& e) {
      LogError(e.what());
      return false;
    }
    return WriteText(*path, text);
  }

  // The record from the JSON file at dataPath (a full path, used unchanged); none for a
  // missing or unreadable file, text that is no JSON, or a record that does not fit T,
  // logged with the file and the reason.
  template <class T>
  static std::optional<T> ReadData(const std::string& dataPath) {
    std::string why;
    std::optional<std::string> text = ReadWholeFile(dataPath, &why);
    if (!text) {
      LogError("cannot read " + dataPath + ": " + why);
      return std::nullopt;
    }
    // nlohmann reports bad text and a mismatched record by throwing; the throw stays here.
    try {
      return nlohmann::json::parse(*text).template get<T>();
    } catch (const nlohmann::json::exception& e) {
      LogError(dataPath + ": " + e.what());
      return std::nullopt;
    }
  }

 private:
  static bool WriteText(const std::string& path, const std::string& text);
  static void LogError(const std::string& what);
};

}  // namespace piecewise
