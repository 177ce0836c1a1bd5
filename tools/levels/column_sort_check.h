#pragma once
// The check of a column-sorting level, played in the real game, headless, twice: by drags
// (a way to sort the board as it was dealt is searched for, and each move is played
// through the pointer: the top item pressed where the player would press it, dragged over
// the other column frame by frame and let go) and by hints alone, each confirmed as the
// player would confirm the question. A level whose load reports any warning or error, or
// whose puzzle complains in play (a deal or hint that found the columns too small), fails.

#include <filesystem>
#include <string>

#include "tools/levels/level_check.h"

namespace piecewise::levels {

inline constexpr const char* kColumnSortCheckKind = "column_sort";

// The scene's controller is a Minigame04.
bool IsColumnSortLevel(const std::filesystem::path& contentRoot, const std::string& level);
LevelCheck CheckColumnSortLevel(const std::filesystem::path& contentRoot, const std::string& level);

}  // namespace piecewise::levels
