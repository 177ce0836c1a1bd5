#pragma once
// `piecewise levels check`: every level is loaded in the real game, headless, and won
// twice: once by playing its solution through the pointer (each piece pressed where the
// player could press it, dragged home frame by frame and let go), once by hints alone. A
// level that cannot be won either way fails the check.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace piecewise::levels {

struct LevelCheck {
  std::string level;
  std::string kind = "torn_paper";
  int pieces = 0;  // items, for a column-sorting level
  int dragFrames = 0;  // frames from the first press to the win
  int hints = 0;       // hints raised until the win
  std::string error;   // empty when both wins came
  bool ok() const { return error.empty(); }
  std::string Line() const;
};

// Plays one level both ways, each in a session of its own.
LevelCheck CheckLevel(const std::filesystem::path& contentRoot, const std::string& level);

// The levels to check: every recipe's level and every scenes/Level_*.json, sorted.
std::vector<std::string> LevelsToCheck(const std::filesystem::path& contentRoot);

// Checks them all (or only `only`), one line each on `out`, failures on `err`; answers the
// number of levels that failed.
int CheckLevels(const std::filesystem::path& contentRoot, const std::string& only,
                std::ostream& out, std::ostream& err);

}  // namespace piecewise::levels
