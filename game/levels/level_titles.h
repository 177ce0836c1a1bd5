#pragma once
// How the player sees a place in a chapter: the 1-based level number of a 0-based counter
// (a counter below 0 plays the first level, so it reads as level 1).

#include <string>

namespace piecewise {

// "Level 14" for counter 13.
std::string LevelTitle(int counter);
// "Chapter 2 · Level 6" for chapter 2, counter 5; any chapter but 1 and 2 reads as 3.
std::string ChapterLevelTitle(int chapter, int counter);

}  // namespace piecewise
