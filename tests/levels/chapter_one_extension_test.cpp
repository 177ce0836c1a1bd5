// The chapter-1 extension on its own: how much it adds, that no scene comes again within 20
// places (across the join too), where its bonus levels are, and the seed making it the same
// list every time.

#include "game/levels/chapter_one_extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace piecewise {
namespace {

std::vector<SceneReference> Scenes(const std::string& prefix, int n) {
  std::vector<SceneReference> list;
  for (int i = 0; i < n; ++i) list.push_back({prefix + std::to_string(i)});
  return list;
}

// The first place from `from` on whose scene came within `span` places before; -1 for none.
int FirstRepeat(const std::vector<SceneReference>& list, int from, int span) {
  for (int i = from; i < static_cast<int>(list.size()); ++i)
    for (int j = std::max(0, i - span); j < i; ++j)
      if (list[j] == list[i]) return i;
  return -1;
}

struct Sizes {
  const char* name;
  int authored;
  int bonus;
};

class ChapterOneExtensionSizes : public ::testing::TestWithParam<Sizes> {};

TEST_P(ChapterOneExtensionSizes, AddsTheAuthoredCountWithNoSceneAgainWithin20Places) {
  const Sizes sizes = GetParam();
  std::mt19937_64 draw(9);
  const std::vector<SceneReference> authored = Scenes("S", sizes.authored);
  const std::vector<SceneReference> bonus = Scenes("B", sizes.bonus);
  std::vector<SceneReference> list = authored;
  // Three extensions in a row: each join must keep the rule as well.
  for (int round = 1; round <= 3; ++round)
    EXPECT_EQ(ExtendChapterOneList(list, sizes.authored, bonus, draw),
              sizes.authored * (round + 1));
  EXPECT_TRUE(std::equal(authored.begin(), authored.end(), list.begin()));
  // With fewer distinct scenes than the span, the most the list can keep apart.
  const int distinct = sizes.authored + (sizes.authored > kFirstBonusAfter ? sizes.bonus : 0);
  const int span = std::min(kChapterOneFreshSpan, distinct - 1);
  EXPECT_EQ(FirstRepeat(list, sizes.authored, span), -1);
  for (int i = sizes.authored; i < static_cast<int>(list.size()); ++i) {
    const bool isBonus = list[i].name().starts_with("B");
    if (isBonus) {
      EXPECT_TRUE(IsChapterOneBonusPlace(i, sizes.authored)) << i;
    }
    if (IsChapterOneBonusPlace(i, sizes.authored) && sizes.bonus >= 5) {
      EXPECT_TRUE(isBonus) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ListsOfEverySize, ChapterOneExtensionSizes,
                         ::testing::Values(Sizes{"one_scene", 1, 2}, Sizes{"five_scenes", 5, 2},
                                           Sizes{"just_past_the_span", 21, 2},
                                           Sizes{"today", 122, 12},
                                           Sizes{"two_bonus_scenes", 150, 2},
                                           Sizes{"no_bonus_scenes", 150, 0},
                                           Sizes{"many", 160, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChapterOneExtensionTest, BonusLevelsAreEveryFifthLevelBeyond100PastTheAuthoredList) {
  struct Case {
    int index, authored;
    bool bonus;
  };
  for (const Case c : {Case{100, 50, false}, Case{105, 50, true}, Case{107, 50, false},
                       Case{110, 50, true}, Case{105, 122, false}, Case{120, 122, false},
                       Case{125, 122, true}, Case{150, 150, true}, Case{145, 150, false}}) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.authored));
    EXPECT_EQ(IsChapterOneBonusPlace(c.index, c.authored), c.bonus);
  }
}

TEST(ChapterOneExtensionTest, TheSameSeedGivesTheSameListAndAnotherSeedAnother) {
  auto extended = [](std::uint64_t seed) {
    std::mt19937_64 draw(seed);
    std::vector<SceneReference> list = Scenes("S", 150);
    ExtendChapterOneList(list, 150, Scenes("B", 12), draw);
    return list;
  };
  EXPECT_EQ(extended(5), extended(5));
  EXPECT_NE(extended(5), extended(6));
  // Every authored scene can come; the draw does not keep to a few of them.
  const std::vector<SceneReference> list = extended(5);
  std::set<std::string> names;
  for (auto it = list.begin() + 150; it != list.end(); ++it) names.insert(it->name());
  EXPECT_GT(names.size(), 80u);
}

TEST(ChapterOneExtensionTest, AListWithNoScenesStaysAsItIs) {
  std::mt19937_64 draw(1);
  std::vector<SceneReference> none;
  EXPECT_EQ(ExtendChapterOneList(none, 0, Scenes("B", 3), draw), 0);
  std::vector<SceneReference> blank(3);
  EXPECT_EQ(ExtendChapterOneList(blank, 3, {}, draw), 3);
}

}  // namespace
}  // namespace piecewise
