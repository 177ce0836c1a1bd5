#pragma once
// Difficulty buckets of chapters 2 and 3: which bucket a level index plays from, and where
// to look when the chosen bucket holds no scene.

#include <vector>

namespace piecewise {

enum class LevelBucket { Easy, Medium, Middle, Hard, SuperHard };

// Chapter 2 has four buckets (no super hard), chapter 3 five.
int BucketCount(int chapter);

// The bucket that a value of a chapter's bucket plan names: 1 easy, 2 medium, 3 middle;
// chapter 2: anything else hard; chapter 3: 4 hard, anything else super hard.
LevelBucket BucketOfPlanValue(int chapter, int value);

// Past the end of the plan a draw in [0, 10) picks the bucket: 0-3 easy, 4-6 medium,
// 7-9 middle (40 %, 30 %, 30 %). The harder buckets are only reached through the plan.
LevelBucket BucketOfDraw(int draw);
inline constexpr int kBucketDrawRange = 10;

// The other buckets of the chapter, nearest first; of two at the same distance the easier
// comes first, so that a player left without a scene is never sent to a harder one first.
std::vector<LevelBucket> BucketsNearestTo(LevelBucket chosen, int chapter);

const char* BucketName(LevelBucket bucket);

}  // namespace piecewise
