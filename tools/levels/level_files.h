#pragma once
// Writing a made level: its piece sprites under content/sprites/levels/<level>/ and its
// scene as content/scenes/<level>.json. Everything is written aside first and swapped in
// at the end, so a failed write leaves the level as it was and never half new.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/scene/field_codec.h"
#include "tools/levels/level_art.h"

namespace piecewise::levels {

struct LevelWrite {
  int files = 0;
  std::uintmax_t spriteBytes = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};

LevelWrite WriteLevel(const std::filesystem::path& contentRoot, const std::string& level,
                      const LevelArt& art, const engine::Json& scene);

}  // namespace piecewise::levels
