/*
 * Text files are read and written by name. GetFilePath turns the name into a guarded path first,
 * so a refused name never reaches the disk, and the disk work itself is left to the file_folders
 * helpers. No state is kept between calls.
 */
#include "game/persistence/data_controller.h"

#include <system_error>

#include "engine/log.h"
#include "game/persistence/file_folders.h"

namespace piecewise {

std::optional<std::string> DataController::GetFilePath(const std::string& fileName) {
  auto path = PathInside(PersistentDataFolder(), fileName, "DataController");
  if (!path) return std::nullopt;
  return path->string();
}

bool DataController::WriteToFile(const std::string& fileName, const std::string& data) {
  auto path = GetFilePath(fileName);
  if (!path) return false;
  std::string error = WriteFileAtomically(*path, data);
  if (!error.empty()) {
    engine::Log::Error("DataController: " + error);
    return false;
  }
  return true;
}

std::string DataController::ReadFromFile(const std::string& fileName) {
  auto path = GetFilePath(fileName);
  if (!path) return {};
  std::error_code ec;
  // When the lookup itself fails, ec is set and the code goes on to ReadWholeFile, which supplies
  // the reason; plain absence gets the warning.
  if (!std::filesystem::exists(*path, ec) && !ec) {
    engine::Log::Warning("File not found!");
    return {};
  }
  std::string why;
  std::optional<std::string> text = ReadWholeFile(*path, &why);
  if (!text) {
    engine::Log::Error("DataController: cannot read " + *path + ": " + why);
    return {};
  }
  // An empty file also answers the empty text, but without a log line.
  return std::move(*text);
}

bool DataController::IsExist(const std::string& fileName) {
  auto path = GetFilePath(fileName);
  std::error_code ec;
  // A failed lookup answers false; a folder of that name answers true.
  return path && std::filesystem::exists(*path, ec);
}

void DataController::LogParseError(const std::string& what) {
  engine::Log::Error("DataController: " + what);
}

}  // namespace piecewise
