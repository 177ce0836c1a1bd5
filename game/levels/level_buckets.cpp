/*
 * Turns plan values and random draws into difficulty buckets, and gives the order of search when a
 * bucket is empty. Where a chapter is passed, 2 is the special case and any other number follows
 * chapter 3's rules.
 */
#include "game/levels/level_buckets.h"

namespace piecewise {

int BucketCount(int chapter) {
  return chapter == 2 ? 4 : 5;
}

LevelBucket BucketOfPlanValue(int chapter, int value) {
  switch (value) {
    case 1:
      return LevelBucket::Easy;
    case 2:
      return LevelBucket::Medium;
    case 3:
      return LevelBucket::Middle;
    case 4:
      // In chapter 2 a 4 drops to the last return, which gives Hard as well.
      if (chapter != 2) return LevelBucket::Hard;
      break;
    default:
      break;
  }
  return chapter == 2 ? LevelBucket::Hard : LevelBucket::SuperHard;
}

LevelBucket BucketOfDraw(int draw) {
  if (draw <= 3) return LevelBucket::Easy;
  if (draw <= 6) return LevelBucket::Medium;
  return LevelBucket::Middle;
}

std::vector<LevelBucket> BucketsNearestTo(LevelBucket chosen, int chapter) {
  const int count = BucketCount(chapter);
  const int at = static_cast<int>(chosen);
  std::vector<LevelBucket> order;
  // Medium (1) in chapter 3 gives 0 and 2, then 3, then 4: Easy, Middle, Hard, SuperHard. Indexes
  // outside the chapter are skipped.
  for (int distance = 1; distance < count; ++distance) {
    for (int candidate : {at - distance, at + distance})
      if (candidate >= 0 && candidate < count) order.push_back(static_cast<LevelBucket>(candidate));
  }
  return order;
}

const char* BucketName(LevelBucket bucket) {
  switch (bucket) {
    case LevelBucket::Easy:
      return "easy";
    case LevelBucket::Medium:
      return "medium";
    case LevelBucket::Middle:
      return "middle";
    case LevelBucket::Hard:
      return "hard";
    case LevelBucket::SuperHard:
      return "super hard";
  }
  return "?";
}

}  // namespace piecewise
