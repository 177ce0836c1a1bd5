#pragma once
// Authored configuration as JSON files in the shipped configuration folder.

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "game/persistence/data_controller.h"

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

  // The record from the JSON file at dataPath (a full path, used unchanged); none (logged)
  // for a missing or unreadable file or a record that does not fit T.
  template <class T>
  static std::optional<T> ReadData(const std::string& dataPath) {
    std::ifstream in(dataPath, std::ios::binary);
    if (!in) {
      LogError("cannot read " + dataPath);
      return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return DataController::ParseTo<T>(text.str());
  }

 private:
  static bool WriteText(const std::string& path, const std::string& text);
  static void LogError(const std::string& what);
};

}  // namespace piecewise
