// Chapters that never feel repeated, played in the running game: chapter 1 plays its first
// 150 levels without a repeat (the shipped plan, and a plan made from more recipes than the
// game holds today), the extension past the list keeps 20 levels apart, chapters 2 and 3
// draw only hard levels and none of their last 10, and a level number of chapter 2 played
// before shows the same scene again, across a relaunch too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/store/key_value_store.h"
#include "game/levels/chapter_memory.h"
#include "tests/levels/level_scenario.h"

namespace piecewise {
namespace {

namespace fs = std::filesystem;
using leveltest::LevelContent;
using leveltest::LevelRun;
using leveltest::Logged;

engine::Json ReadPlan(const fs::path& file) {
  return engine::Json::parse(std::ifstream(file));
}

engine::Json ShippedPlan() {
  return ReadPlan(fs::path(PIECEWISE_CONTENT_DIR) / "levels" / "chapters.json");
}

// "Sort_07" -> "Sort"
std::string KindOf(const std::string& level) {
  return level.substr(0, level.rfind('_'));
}

// Each kind's levels, gentlest first, as chapter 1 of the plan holds them all.
std::map<std::string, std::vector<std::string>> LevelsByKind(const engine::Json& plan) {
  std::map<std::string, std::vector<std::string>> kinds;
  for (const auto& level : plan["ListSceneChapter01"])
    kinds[KindOf(level.get<std::string>())].push_back(level.get<std::string>());
  for (auto& [kind, levels] : kinds) std::sort(levels.begin(), levels.end());
  return kinds;
}

// The first place whose scene came within `span` places before; -1 for none.
int FirstRepeat(const std::vector<std::string>& played, int span) {
  for (int i = 0; i < static_cast<int>(played.size()); ++i)
    for (int j = std::max(0, i - span); j < i; ++j)
      if (played[j] == played[i]) return i;
  return -1;
}

// Plays on with Next from the level now loaded; answers the scenes, the loaded one first.
std::vector<std::string> PlayOn(LevelRun& run, int levels) {
  std::vector<std::string> played{run.ActiveScene()};
  while (static_cast<int>(played.size()) < levels) {
    run.levels().LoadNextSceneChapter();
    run.Settle();
    played.push_back(run.ActiveScene());
  }
  return played;
}

// What chapter 1 of a plan must be: every level once, Level_01 first, kinds interleaved
// (never three of a kind in a row), each kind in its own order, and difficulty in waves.
void ExpectAWellMadeChapterOne(const engine::Json& plan, int levels) {
  std::vector<std::string> list;
  for (const auto& level : plan["ListSceneChapter01"]) list.push_back(level.get<std::string>());
  ASSERT_EQ(static_cast<int>(list.size()), levels);
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
  EXPECT_EQ(list.front(), "Level_01");
  const auto kinds = LevelsByKind(plan);
  std::map<std::string, int> next;
  std::vector<double> hardness;  // 0 for a kind's gentlest level, 1 for its hardest
  for (int i = 0; i < levels; ++i) {
    const std::string kind = KindOf(list[i]);
    const auto& own = kinds.at(kind);
    EXPECT_EQ(list[i], own[next[kind]]) << "each kind in its own order, at " << i;
    hardness.push_back(next[kind]++ / std::max(1.0, own.size() - 1.0));
    if (i >= 2) {
      EXPECT_FALSE(kind == KindOf(list[i - 1]) && kind == KindOf(list[i - 2])) << "at " << i;
    }
  }
  auto mean = [&](int from, int count) {
    double sum = 0;
    for (int i = from; i < from + count; ++i) sum += hardness[i];
    return sum / count;
  };
  const int quarter = levels / 4;
  for (int q = 1; q < 4; ++q)
    EXPECT_GT(mean(q * quarter, quarter), mean((q - 1) * quarter, quarter)) << "quarter " << q;
  // Waves: somewhere an easier stretch follows a harder one.
  int breathers = 0;
  for (int i = 0; i + 12 <= levels; i += 6)
    if (mean(i + 6, 6) < mean(i, 6)) ++breathers;
  EXPECT_GE(breathers, 2);
}

TEST(ChapterVariety, TheShippedChapterOnePlaysItsFirst150LevelsWithoutARepeat) {
  engine::Random::Seed(31);
  const engine::Json plan = ShippedPlan();
  const int levels = static_cast<int>(plan["ListSceneChapter01"].size());
  ExpectAWellMadeChapterOne(plan, levels);
  // The bonus levels are real levels of the chapter, each a different one.
  std::set<std::string> bonus, chapterOne;
  for (const auto& level : plan["ListSceneChapter01"]) chapterOne.insert(level.get<std::string>());
  for (const auto& level : plan["InterleaveScenes"]) {
    EXPECT_TRUE(chapterOne.count(level.get<std::string>())) << level;
    EXPECT_TRUE(bonus.insert(level.get<std::string>()).second) << level;
  }
  LevelContent content(plan);
  LevelRun run(content);
  run.StartGame();
  const std::vector<std::string> played = PlayOn(run, 150);
  const int authored = std::min(150, levels);
  EXPECT_EQ(std::set<std::string>(played.begin(), played.begin() + authored).size(),
            static_cast<std::size_t>(authored));
  // With fewer than 150 levels the rest come from the extension: still 20 apart.
  EXPECT_EQ(FirstRepeat(played, 20), -1);
}

// A content folder of recipes only: torn paper's Level_01..12 and twelve kinds more of
// twelve levels each, 156 in all, and the plan make_chapters.py writes for them.
engine::Json PlanOfMoreRecipes(const fs::path& root) {
  fs::create_directories(root / "levels");
  auto write = [&](const std::string& name, const std::string& kind) {
    std::ofstream(root / "levels" / (name + ".recipe.json")) << R"({"kind": ")" << kind << R"("})";
  };
  char name[32];
  for (int i = 1; i <= 12; ++i) {
    std::snprintf(name, sizeof name, "Level_%02d", i);
    write(name, "torn_paper");
    for (char kind = 'A'; kind < 'A' + 12; ++kind) {
      std::snprintf(name, sizeof name, "Kind%c_%02d", kind, i);
      write(name, std::string("kind_") + kind);
    }
  }
  const std::string command = std::string("python3 ") + PIECEWISE_SOURCE_DIR +
                              "/tools/levels/make_chapters.py --content " + root.string() +
                              " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadPlan(root / "levels" / "chapters.json");
}

TEST(ChapterVariety, APlanOfMoreThan150RecipesPlaysItsFirst150LevelsWithoutARepeat) {
  store_test::TempDir recipes;
  const engine::Json plan = PlanOfMoreRecipes(recipes.path());
  ExpectAWellMadeChapterOne(plan, 156);
  LevelContent content(plan);
  LevelRun run(content);
  run.StartGame();
  const std::vector<std::string> played = PlayOn(run, 150);
  EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 150u);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(played[i], plan["ListSceneChapter01"][i]) << i;
}

TEST(ChapterVariety, PastTheListNoLevelComesAgainWithin20PlacesNorAfterARelaunch) {
  engine::Json plan = leveltest::TinyPlan();
  plan["ListSceneChapter01"] = leveltest::ChapterOneNames(30);
  plan["InterleaveScenes"] = {"Bonus_A", "Bonus_B", "Bonus_C", "Bonus_D", "Bonus_E", "Bonus_F"};
  LevelContent content(plan);
  store_test::TempDir profile;
  std::vector<std::string> played;
  {
    engine::Random::Seed(5);
    LevelRun run(content, profile.path());
    run.StartGame();
    played = PlayOn(run, 201);
  }
  engine::Random::Seed(6);
  LevelRun again(content, profile.path());
  again.StartGame();
  EXPECT_EQ(again.progress().LevelChapter01(), 200);
  const std::vector<std::string> after = PlayOn(again, 60);
  EXPECT_EQ(after.front(), played.back()) << "the relaunch shows the level played before";
  played.insert(played.end(), after.begin() + 1, after.end());
  EXPECT_EQ(FirstRepeat(played, 20), -1);
  for (int i = 0; i < static_cast<int>(played.size()); ++i)
    EXPECT_EQ(played[i].starts_with("Bonus_"), i > 100 && i % 5 == 0) << i << " " << played[i];
}

TEST(ChapterVariety, ChaptersTwoAndThreeDrawOnlyHardLevelsAndNoneOfTheirLast10) {
  const engine::Json plan = ShippedPlan();
  std::set<std::string> upperHalves;
  for (const auto& [kind, levels] : LevelsByKind(plan))
    upperHalves.insert(levels.begin() + levels.size() / 2, levels.end());
  LevelContent content(plan);
  for (int chapter : {2, 3}) {
    SCOPED_TRACE(chapter);
    engine::Random::Seed(40 + chapter);
    store_test::TempDir profile;
    std::vector<std::string> played;
    {
      LevelRun run(content, profile.path());
      run.StartGame();
      run.levels().SetPlayChapter(chapter);
      run.levels().ReloadLevelChatoper();
      run.Settle();
      played = PlayOn(run, 60);
    }
    // A relaunch remembers the last 10 as well.
    LevelRun again(content, profile.path());
    again.StartGame();
    again.levels().SetPlayChapter(chapter);
    again.levels().LoadNextSceneChapter();
    again.Settle();
    const std::vector<std::string> after = PlayOn(again, 20);
    played.insert(played.end(), after.begin(), after.end());
    EXPECT_EQ(FirstRepeat(played, 10), -1);
    for (const std::string& scene : played) EXPECT_TRUE(upperHalves.count(scene)) << scene;
    EXPECT_GT(std::set<std::string>(played.begin(), played.end()).size(), 30u);
  }
}

TEST(ChapterVariety, BackAndReplayInChapterTwoShowTheLevelPlayedUnderThatNumber) {
  engine::Random::Seed(77);
  LevelContent content(ShippedPlan());
  store_test::TempDir profile;
  std::vector<std::string> played;
  {
    LevelRun run(content, profile.path());
    run.StartGame();
    run.levels().SetPlayChapter(2);
    run.levels().ReloadLevelChatoper();
    run.Settle();
    played = PlayOn(run, 8);  // levels 0..7
    for (int number = 6; number >= 3; --number) {
      run.levels().LoadBackSceneChapter();
      run.Settle();
      EXPECT_EQ(run.ActiveScene(), played[number]) << number;
    }
    run.levels().ReloadLevelChatoper();
    run.Settle();
    EXPECT_EQ(run.ActiveScene(), played[3]);
    run.levels().LoadNextSceneChapter();
    run.Settle();
    EXPECT_EQ(run.ActiveScene(), played[4]) << "Next to a number played before";
  }
  LevelRun again(content, profile.path());
  again.StartGame();
  again.levels().SetPlayChapter(2);
  again.levels().ReloadLevelChatoper();
  again.Settle();
  EXPECT_EQ(again.ActiveScene(), played[4]) << "the relaunch shows it too";
  again.progress().SetLevelChapter02(7);
  again.levels().LoadNextSceneChapter();
  again.Settle();
  // Level 8 was never played: a draw, and none of the last 10 played.
  const std::vector<std::string> recent = ChapterMemory(2).Recent();
  EXPECT_EQ(recent.back(), again.ActiveScene());
  EXPECT_EQ(std::count(recent.begin(), recent.end(), again.ActiveScene()), 1);
  EXPECT_EQ(std::count(played.begin(), played.end(), again.ActiveScene()), 0);
}

TEST(ChapterVariety, ADamagedOrForeignMemoryIsLoggedAndWrittenAfresh) {
  struct Case {
    const char* key;
    const char* value;
  };
  for (const Case c :
       {Case{"RecentLevelsChapter02", "{not json"},
        Case{"RecentLevelsChapter02", R"({"0": "Two_Easy_A"})"},
        Case{"PlayedLevelsChapter02", R"(["Two_Easy_A"])"}, Case{"PlayedLevelsChapter02", "12"}}) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    LevelContent content;
    LevelRun run(content);
    run.StartGame();
    engine::Log::Clear();
    run.runtime().store().SetString(c.key, c.value);
    run.levels().SetPlayChapter(2);
    run.levels().ReloadLevelChatoper();
    run.Settle();
    EXPECT_TRUE(run.ActiveScene().starts_with("Two_Easy_")) << run.ActiveScene();
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, std::string("\"") + c.key + "\""));
    EXPECT_EQ(ChapterMemory(2).Recent(), std::vector<std::string>{run.ActiveScene()});
    EXPECT_EQ(ChapterMemory(2).PlayedAt(0), run.ActiveScene());
  }
  // Entries that are not scene names, or not level numbers, are left out; the rest is kept.
  LevelContent content;
  LevelRun run(content);
  run.runtime().store().SetString("RecentLevelsChapter03", R"(["Three_Easy_A", 4, null, ""])");
  run.runtime().store().SetString("PlayedLevelsChapter03", R"({"2": "Three_Hard_A", "x": "A"})");
  EXPECT_EQ(ChapterMemory(3).Recent(), std::vector<std::string>{"Three_Easy_A"});
  EXPECT_EQ(ChapterMemory(3).PlayedAt(2), "Three_Hard_A");
}

TEST(ChapterVariety, TheMemoryOfEachChapterKeepsItsLast10LevelsAnd200Numbers) {
  LevelContent content;
  LevelRun run(content);
  ChapterMemory two(2);
  for (int number = 0; number < 250; ++number) two.Remember(number, "S" + std::to_string(number));
  const std::vector<std::string> recent = two.Recent();
  ASSERT_EQ(recent.size(), 10u);
  EXPECT_EQ(recent.front(), "S240");
  EXPECT_EQ(recent.back(), "S249");
  EXPECT_EQ(two.PlayedAt(49), "") << "the lowest numbers are forgotten";
  EXPECT_EQ(two.PlayedAt(50), "S50");
  EXPECT_EQ(two.PlayedAt(249), "S249");
  EXPECT_EQ(engine::Json::parse(run.runtime().store().GetString("PlayedLevelsChapter02")).size(),
            200u);
  EXPECT_EQ(ChapterMemory(3).PlayedAt(50), "") << "each chapter has its own";
  // A scene played again becomes the newest, once.
  two.Remember(3, "S245");
  const std::vector<std::string> now = two.Recent();
  EXPECT_EQ(now.back(), "S245");
  EXPECT_EQ(std::count(now.begin(), now.end(), "S245"), 1);
}

}  // namespace
}  // namespace piecewise
