#include "app/paths/profile_folder.h"

#include <cstdlib>

namespace piecewise {

ProfileSearch DefaultProfileFolder(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    return {std::filesystem::path(xdgDataHome) / "piecewise", {}};
  if (home && *home) return {std::filesystem::path(home) / ".local" / "share" / "piecewise", {}};
  return {{}, "neither XDG_DATA_HOME nor HOME is set; pass --profile DIR"};
}

ProfileSearch DefaultProfileFolder() {
  return DefaultProfileFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace piecewise
