// The chapter-1 extension on its own: lengths for lists of every size, the shape of the
// extended list, and the seeded random source making it the same run every time.

#include "game/levels/chapter_one_extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/random.h"

namespace piecewise {
namespace {

std::vector<SceneReference> Scenes(int n) {
  std::vector<SceneReference> list;
  for (int i = 0; i < n; ++i) list.push_back({"S" + std::to_string(i)});
  return list;
}

TEST(ChapterOneExtensionTest, AListOfNScenesHoldsNPlusTheSmallerOfNAnd100After) {
  for (const auto& [before, after] :
       {std::pair{0, 0}, {1, 2}, {12, 24}, {99, 198}, {100, 200}, {101, 201}, {150, 250}}) {
    SCOPED_TRACE(before);
    engine::Random::Seed(3);
    std::vector<SceneReference> list = Scenes(before);
    EXPECT_EQ(ExtendChapterOneList(list), after);
    EXPECT_EQ(static_cast<int>(list.size()), after);
  }
}

TEST(ChapterOneExtensionTest, KeepsTheFirst100RepeatsThemAndShufflesTheRestEndingWithTheLast) {
  engine::Random::Seed(42);
  const std::vector<SceneReference> authored = Scenes(150);
  std::vector<SceneReference> list = authored;
  ExtendChapterOneList(list);
  ASSERT_EQ(list.size(), 250u);
  EXPECT_TRUE(std::equal(authored.begin(), authored.begin() + 100, list.begin()));
  // The repeats are drawn from the first 100 only, and they are not a plain copy.
  const std::vector<SceneReference> firstHundred(authored.begin(), authored.begin() + 100);
  for (int i = 100; i < 200; ++i)
    EXPECT_NE(std::find(firstHundred.begin(), firstHundred.end(), list[i]), firstHundred.end());
  EXPECT_FALSE(std::equal(firstHundred.begin(), firstHundred.end(), list.begin() + 100));
  // The former scenes 100..149: each exactly once, shuffled, the former last one last.
  std::vector<SceneReference> tail(list.begin() + 200, list.end());
  std::vector<SceneReference> formerTail(authored.begin() + 100, authored.end());
  EXPECT_EQ(tail.back(), authored.back());
  EXPECT_NE(tail, formerTail);
  auto byName = [](const SceneReference& a, const SceneReference& b) {
    return a.name() < b.name();
  };
  std::sort(tail.begin(), tail.end(), byName);
  std::sort(formerTail.begin(), formerTail.end(), byName);
  EXPECT_EQ(tail, formerTail);
}

TEST(ChapterOneExtensionTest, TheSameSeedGivesTheSameListAndASecondExtensionGrowsBy100) {
  auto extended = [](std::uint64_t seed) {
    engine::Random::Seed(seed);
    std::vector<SceneReference> list = Scenes(150);
    ExtendChapterOneList(list);
    return list;
  };
  EXPECT_EQ(extended(5), extended(5));
  EXPECT_NE(extended(5), extended(6));
  std::vector<SceneReference> list = extended(5);
  const SceneReference last = list.back();
  EXPECT_EQ(ExtendChapterOneList(list), 350);
  EXPECT_EQ(list.back(), last);
}

}  // namespace
}  // namespace piecewise
