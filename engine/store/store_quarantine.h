#pragma once
// Moving an unusable save file out of the way, so that a fresh one can take its name and the
// old bytes stay on disk for whoever wants to look at them.

#include <ctime>
#include <filesystem>
#include <string>

namespace engine {

// The files SQLite keeps next to a database: they belong to it and travel with it.
inline constexpr const char* kStoreCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// True when the file or any of its companions exists.
bool StoreFilesExist(const std::filesystem::path& file);

// "<file>.corrupt-YYYYMMDD-HHMMSS" in local time, followed by "-2", "-3", ... when that name
// or one of its companion names is taken. Empty when no free name was found.
std::filesystem::path AsideName(const std::filesystem::path& file, std::time_t when);

struct MoveAsideResult {
  std::filesystem::path aside;  // where the file went; empty when it was not moved
  std::string error;            // empty on success
};

// Renames the file and its companions to AsideName(file, when) (companions keep their suffix
// after the new name, so the moved database still opens with its journal).
MoveAsideResult MoveAside(const std::filesystem::path& file, std::time_t when);

}  // namespace engine
