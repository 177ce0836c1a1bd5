/*
 * Builds the level and chapter captions shown to the player; the chapter caption reuses
 * LevelTitle, so both treat counters alike.
 */
#include "game/levels/level_titles.h"

#include <algorithm>

namespace piecewise {

std::string LevelTitle(int counter) {
  return "Level " + std::to_string(std::max(counter, 0) + 1);
}

std::string ChapterLevelTitle(int chapter, int counter) {
  const int shown = chapter == 1 || chapter == 2 ? chapter : 3;
  // U+00B7 MIDDLE DOT, in UTF-8.
  return "Chapter " + std::to_string(shown) + " \xC2\xB7 " + LevelTitle(counter);
}

}  // namespace piecewise
