#pragma once
// `piecewise levels check`: every level is loaded in the real game, headless, and won
// twice, each time in a session of its own: once by the moves a player makes, through the
// pointer (the kind's solution player), once by hints alone (the kind's hint player). A
// level passes only if it is not won before any move, each way wins it, the win is raised
// exactly once, and the puzzle logged no warning or error while it was played. A kind
// whose hints cannot win a level says so, and only its moves are played.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace piecewise::levels {

struct LevelCheck {
  std::string level;
  std::string kind;
  int pieces = 0;      // pieces or items the player moves
  int moveFrames = 0;  // frames from the first move to the win
  int hints = 0;       // hints raised until the win
  std::string noHints;  // why hints were not asked to win it; empty when they were
  std::string error;    // empty when every win came as it should
  bool ok() const { return error.empty(); }
  // "Level_01   torn_paper   6 pieces  solved by moves in 140 frames, by hints in 6"
  std::string Line() const;
};

// Plays one level both ways.
LevelCheck CheckLevel(const std::filesystem::path& contentRoot, const std::string& level);

// The levels to check: every recipe's level and every scenes/Level_*.json, sorted.
std::vector<std::string> LevelsToCheck(const std::filesystem::path& contentRoot);

// Checks them all (or only `only`), one line each on `out` in level order, failures on
// `err`; answers the number of levels that failed. With jobs above 1 the levels are shared
// among that many worker processes; 0 picks one a processor.
int CheckLevels(const std::filesystem::path& contentRoot, const std::string& only,
                std::ostream& out, std::ostream& err, int jobs = 0);

}  // namespace piecewise::levels
