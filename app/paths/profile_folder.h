#pragma once
// The player's profile folder (save store and files) for windowed play: $XDG_DATA_HOME/piecewise,
// else ~/.local/share/piecewise.

#include <filesystem>
#include <string>

namespace piecewise {

struct ProfileSearch {
  std::filesystem::path path;
  std::string error;
};

// xdgDataHome and home are the environment's values (null when unset).
ProfileSearch DefaultProfileFolder(const char* xdgDataHome, const char* home);
// The same, from this process's environment.
ProfileSearch DefaultProfileFolder();

}  // namespace piecewise
