#pragma once
// The game's two pool templates and the effects they pool, linked into a test's own
// content folder: start-up stops without them.

#include <filesystem>
#include <string>

namespace piecewise::testing_support {

inline void LinkPoolTemplates(const std::filesystem::path& contentRoot) {
  namespace fs = std::filesystem;
  const fs::path real = fs::path(PIECEWISE_CONTENT_DIR) / "templates";
  fs::create_directories(contentRoot / "templates");
  for (const char* name : {"CreateController", "ObjectPooling", "fx_star", "fx_sparkle"}) {
    const std::string file = std::string(name) + ".json";
    fs::create_symlink(real / file, contentRoot / "templates" / file);
  }
}

}  // namespace piecewise::testing_support
