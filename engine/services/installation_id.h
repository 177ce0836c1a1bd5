#pragma once
// A random identifier of this installation of the game, made on first use and kept in the
// profile folder (installation_id), so that it stays the same across launches. A collector
// tells events apart by (installation, seq): a batch sent again after its acknowledgement
// was lost can be recognised there.

#include <filesystem>
#include <string>

namespace engine {

inline constexpr const char* kInstallationIdFileName = "installation_id";

// 32 hexadecimal digits in the form 8-4-4-4-12. A profile whose identifier cannot be kept
// gets a fresh one for the run, with a warning.
std::string InstallationId(const std::filesystem::path& profileDir);

}  // namespace engine
