/*
 * Turns a configuration name into a guarded path and puts finished JSON text on disk, while the
 * header's templates do the conversion.
 */
#include "game/persistence/json_data.h"

#include "engine/log.h"
#include "game/persistence/file_folders.h"

namespace piecewise {

std::optional<std::string> JSonData::ConfigPath(const std::string& nameFile) {
  // The suffix is added before the check, so an empty name becomes ".json" and is not refused as
  // empty.
  auto path = PathInside(ConfigurationFolder(), nameFile + ".json", "JSonData");
  if (!path) return std::nullopt;
  return path->string();
}

bool JSonData::WriteText(const std::string& path, const std::string& text) {
  std::string error = WriteFileAtomically(path, text);
  if (!error.empty()) {
    LogError(error);
    return false;
  }
  LogSuccess(text);
  LogSuccess("Saving data to " + path + " done!");
  return true;
}

void JSonData::LogError(const std::string& what) {
  engine::Log::Error("JSonData: " + what);
}

}  // namespace piecewise
