#pragma once
// What chapters 2 and 3 remember between launches, in the progress store: the last levels
// played in the chapter ("RecentLevelsChapter02", a list of scene names, oldest first), so
// that a draw does not bring one of them back, and the scene played at each level number
// ("PlayedLevelsChapter02", an object of number to scene name), so that going back to a
// number, or replaying it, shows the same level. A stored value that is damaged or was
// written by something else is logged and taken as nothing remembered; the next level
// played writes it afresh.

#include <string>
#include <vector>

namespace piecewise {

// A draw leaves out this many levels last played in the chapter.
inline constexpr int kRecentLevelsKept = 10;
// The level numbers remembered per chapter; beyond it the lowest numbers are forgotten.
inline constexpr int kPlayedNumbersKept = 200;

class ChapterMemory {
 public:
  // Chapter 2, or chapter 3 for any other value.
  explicit ChapterMemory(int chapter);

  // At most kRecentLevelsKept names, oldest first.
  std::vector<std::string> Recent() const;
  // The scene played at the 0-based level number; empty for none.
  std::string PlayedAt(int number) const;
  // The scene has been played at the number: it becomes the newest of the recent ones.
  void Remember(int number, const std::string& scene);

  const std::string& recentKey() const { return recentKey_; }
  const std::string& playedKey() const { return playedKey_; }

 private:
  std::string recentKey_;
  std::string playedKey_;
};

}  // namespace piecewise
