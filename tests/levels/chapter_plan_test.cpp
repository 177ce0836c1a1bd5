// The chapter plan file: the game's own plan as the boot scene reads it, plans refused with
// the file and the place named, and scene references checked against the scene files.

#include "game/levels/chapter_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_library.h"
#include "game/core/game_manager.h"
#include "game/levels/level_manager.h"
#include "tests/levels/level_scenario.h"
#include "tests/store/store_test_support.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_recipe.h"

namespace piecewise {
namespace {

// Tests the chapter plan at three depths: ReadChapterPlan on JSON in memory, LoadChapterPlanFile
// and ApplyChapterPlan on a bare LevelManager, and a whole Boot scene load on the game's real
// content. The content root is shared by the whole process, so the fixture points it at a
// temporary folder and its destructor points it back. Refusal tests put a marker name into the
// target list first and compare it through Names afterwards, which shows that a refused plan left
// that list alone. SmallPlan supplies a plan that loads, for each case to damage or adjust in one
// place.
std::vector<std::string> Names(const std::vector<SceneReference>& list) {
  std::vector<std::string> names;
  for (const SceneReference& s : list) names.push_back(s.name());
  return names;
}

// Runs on the shipped content, so an edit to the plan, the recipes or the scene files can fail it
// without any code change.
TEST(ChapterPlanTest, TheBootSceneReadsTheGamesOwnPlan) {
  engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
  // The cache is static and outlives a test, so it is emptied along with the change of root.
  engine::TemplateLibrary::ClearCache();
  engine::Runtime rt{engine::RuntimeOptions{}};
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Boot"), "");
  LevelManager* levels = GameManager::Instance()->LevelManager.get();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->chapterPlan, kChapterPlanFile);

  EXPECT_GE(levels->ListSceneChapter01.size(), 100u);
  EXPECT_FALSE(levels->InterleaveScenes.empty());
  for (const auto* bucket :
       {&levels->Chapter02Easy, &levels->Chapter02Medium, &levels->Chapter02Middle,
        &levels->Chapter02Hard, &levels->Chapter03Easy, &levels->Chapter03Medium,
        &levels->Chapter03Middle, &levels->Chapter03Hard, &levels->Chapter03SuperHard})
    EXPECT_FALSE(bucket->empty());
  // Chapters 2 and 3 list bucket numbers, not scenes: four buckets for chapter 2 and five for
  // chapter 3, as many as the scene lists checked above.
  for (int value : levels->ListSceneChapter02) EXPECT_TRUE(value >= 1 && value <= 4) << value;
  for (int value : levels->ListSceneChapter03) EXPECT_TRUE(value >= 1 && value <= 5) << value;
  EXPECT_FALSE(levels->ListSceneChapter02.empty());
  EXPECT_FALSE(levels->ListSceneChapter03.empty());

  // Every scene named is a level the level tools make and check.
  std::set<std::string> levelNames;
  for (const std::string& name : piecewise::levels::LevelsToCheck(PIECEWISE_CONTENT_DIR))
    levelNames.insert(name);
  for (const auto* list :
       {&levels->ListSceneChapter01, &levels->InterleaveScenes, &levels->Chapter02Easy,
        &levels->Chapter02Medium, &levels->Chapter02Middle, &levels->Chapter02Hard,
        &levels->Chapter03Easy, &levels->Chapter03Medium, &levels->Chapter03Middle,
        &levels->Chapter03Hard, &levels->Chapter03SuperHard})
    for (const std::string& name : Names(*list)) {
      // Two separate conditions: a scene file that the level tools do not list passes the second
      // check but fails this one.
      EXPECT_TRUE(levelNames.count(name)) << name;
      EXPECT_TRUE(SceneFileExists(name)) << name;
    }
  // A player meets every kind within the first 30 levels of chapter 1, and never more than
  // two levels of one kind in a row there.
  std::map<std::string, std::string> kindOf;
  std::set<std::string> allKinds;
  for (const auto& file : piecewise::levels::RecipeFiles(PIECEWISE_CONTENT_DIR)) {
    const auto read = piecewise::levels::ReadRecipe(file, PIECEWISE_CONTENT_DIR);
    ASSERT_TRUE(read.ok()) << read.error;
    kindOf[read.recipe.name] = read.recipe.kind;
    allKinds.insert(read.recipe.kind);
  }
  std::set<std::string> met;
  const auto chapter1 = Names(levels->ListSceneChapter01);
  // Indexing the map with a scene that has no recipe yields an empty kind, which then lands in the
  // set.
  for (std::size_t i = 0; i < 30 && i < chapter1.size(); ++i) met.insert(kindOf[chapter1[i]]);
  // Equality works both ways: a kind absent from the first 30 levels fails, and so does a scene
  // without a recipe. A recipe of a new kind therefore needs a place among those 30.
  EXPECT_EQ(met, allKinds);
  // Goes through the whole list, not just the first 30, and starts at 2 because it looks two
  // places back. Kinds a, a, b, a pass; a, a, a fails at i = 2 and is reported as levels 0 to 2,
  // counted from zero.
  for (std::size_t i = 2; i < chapter1.size(); ++i)
    EXPECT_FALSE(kindOf[chapter1[i]] == kindOf[chapter1[i - 1]] &&
                 kindOf[chapter1[i]] == kindOf[chapter1[i - 2]])
        << "levels " << i - 2 << " to " << i;
  EXPECT_EQ(levels->ListSceneChapter01.front().name(), "Level_01");
}

// Cuts chapter 1 from TinyPlan's 150 scenes to two and keeps the other lists, so a case fails only
// for what it spoils.
engine::Json SmallPlan() {
  engine::Json plan = leveltest::TinyPlan();
  plan["ListSceneChapter01"] = {"A", "B"};
  return plan;
}

TEST(ChapterPlanTest, AFaultyPlanIsRefusedWithTheFileAndThePlace) {
  struct Case {
    const char* what;
    // Takes the plan by reference because a case may replace the whole document, not just one
    // list.
    std::function<void(engine::Json&)> spoil;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"not an object",
       [](engine::Json& p) { p = engine::Json::array(); },
       {"plan.json", "expected an object"}},
      {"a misspelt list",
       [](engine::Json& p) { p["Chapter02Midle"] = engine::Json::array(); },
       {"plan.json at /Chapter02Midle", "not a list of the chapter plan"}},
      {"a list left out",
       [](engine::Json& p) { p.erase("Chapter03Hard"); },
       {"plan.json at /Chapter03Hard", "no list \"Chapter03Hard\""}},
      {"a number among scenes",
       [](engine::Json& p) {
         // Places are JSON pointers counted from zero, so the 5 after "A" is at
         // /ListSceneChapter01/1.
         p["ListSceneChapter01"] = {"A", 5};
       },
       {"plan.json at /ListSceneChapter01/1", "expected a scene name"}},
      {"a word in a bucket plan",
       [](engine::Json& p) {
         p["ListSceneChapter02"] = {1, "two"};
       },
       {"plan.json at /ListSceneChapter02/1", "expected an integer"}},
      {"a name leaving the scenes folder",
       [](engine::Json& p) { p["InterleaveScenes"] = {"../Boot"}; },
       {"plan.json at /InterleaveScenes/0", "is not a scene name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh plan for each case, so that damage does not add up.
    engine::Json plan = SmallPlan();
    c.spoil(plan);
    ChapterPlan read;
    read.ListSceneChapter01 = {{"Untouched"}};
    std::string error;
    EXPECT_FALSE(ReadChapterPlan(plan, "plan.json", read, nullptr, &error));
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    // In the case with 5 among the scenes, "A" is good and comes first, yet it must not show up
    // here: a plan is taken whole or not at all.
    EXPECT_EQ(Names(read.ListSceneChapter01), std::vector<std::string>{"Untouched"});
  }
}

class ChapterPlanFileTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the folder exists before the root points
  // at it. Both subfolders are made here because opening an output file does not create its
  // directory.
  ChapterPlanFileTest() {
    std::filesystem::create_directories(dir.path() / "levels");
    std::filesystem::create_directories(dir.path() / "scenes");
    engine::Content::SetRoot(dir.path());
    manager = rt.world().CreateObject("Levels").AddComponent<LevelManager>();
  }
  // Runs before the members are destroyed, so the root has left the temporary folder by the time
  // dir goes.
  ~ChapterPlanFileTest() override { engine::Content::SetRoot(PIECEWISE_CONTENT_DIR); }

  // The temporary stream closes at the end of the statement, so the text is on disk before a load.
  // A second call replaces the first text.
  void Write(const std::string& text) {
    std::ofstream(dir.path() / "levels" / "chapters.json") << text;
  }

  store_test::TempDir dir;
  engine::Runtime rt{engine::RuntimeOptions{}};
  // Owned by the world of rt; the fixture does not delete it.
  LevelManager* manager = nullptr;
};

TEST_F(ChapterPlanFileTest, ATextThatIsNotJsonIsRefusedWithItsLineAndColumn) {
  manager->ListSceneChapter01 = {{"Kept"}};
  Write("{\n  \"ListSceneChapter01\": [\"A\",\n    \"B\" \"C\"]\n}\n");
  std::string error;
  EXPECT_FALSE(LoadChapterPlanFile(*manager, kChapterPlanFile, &error));
  EXPECT_NE(error.find("content/levels/chapters.json at line 3, column"), std::string::npos)
      << error;
  EXPECT_EQ(Names(manager->ListSceneChapter01), std::vector<std::string>{"Kept"});

  error.clear();
  EXPECT_FALSE(LoadChapterPlanFile(*manager, "levels/none.json", &error));
  EXPECT_NE(error.find("levels/none.json: cannot be read"), std::string::npos) << error;
}

TEST_F(ChapterPlanFileTest, HugeNumbersAndDeepNestingAreRefusedWithTheirPlace) {
  manager->ListSceneChapter01 = {{"Kept"}};
  // 1e400 is beyond the range of a double. In the second text 23 characters precede the first
  // bracket and the outer object is depth 1, so the nth bracket is depth n + 1 at column 23 + n;
  // depth 129 is reached at n = 128, column 151.
  const std::pair<std::string, std::string> cases[] = {
      {"{\n  \"ListSceneChapter01\": [1e400]}", "at line 2, column"},
      {"{\"ListSceneChapter01\": " + std::string(100000, '['),
       "at line 1, column 151: nested more than 128 deep"},
  };
  for (const auto& [text, place] : cases) {
    Write(text);
    std::string error;
    EXPECT_FALSE(LoadChapterPlanFile(*manager, kChapterPlanFile, &error));
    EXPECT_NE(error.find("content/levels/chapters.json " + place), std::string::npos) << error;
    EXPECT_EQ(Names(manager->ListSceneChapter01), std::vector<std::string>{"Kept"});
  }
}

TEST_F(ChapterPlanFileTest, ASceneWithoutAFileIsReportedOnceWhereItFirstAppears) {
  std::ofstream(dir.path() / "scenes" / "A.json") << R"({"objects": []})";
  engine::Json plan = SmallPlan();
  // "Missing" appears three times over two lists, and only the first place, index 1 here, may be
  // reported. A missing scene file is a warning: the plan still loads with all its names.
  plan["ListSceneChapter01"] = {"A", "Missing", "A", "Missing"};
  plan["InterleaveScenes"] = {"Missing"};
  Write(plan.dump());
  // The log is static, so lines from earlier tests would otherwise be counted.
  engine::Log::Clear();
  std::string error;
  ASSERT_TRUE(LoadChapterPlanFile(*manager, kChapterPlanFile, &error)) << error;
  EXPECT_EQ(Names(manager->ListSceneChapter01),
            (std::vector<std::string>{"A", "Missing", "A", "Missing"}));
  int missing = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Warning &&
        line.text.find("\"Missing\"") != std::string::npos) {
      ++missing;
      EXPECT_NE(line.text.find("content/levels/chapters.json at /ListSceneChapter01/1"),
                std::string::npos)
          << line.text;
    }
  EXPECT_EQ(missing, 1);
  // The quotes matter: they keep names that merely end in A, such as Two_Hard_A, from matching.
  EXPECT_FALSE(leveltest::Logged(engine::LogLevel::Warning, "\"A\""));
}

// The expected sizes and names come from leveltest::TinyPlan and must change together with it.
TEST_F(ChapterPlanFileTest, ApplyingAPlanSetsEveryListOfTheManager) {
  engine::Json plan = leveltest::TinyPlan();
  std::string error;
  ASSERT_TRUE(ApplyChapterPlan(*manager, plan, &error)) << error;
  EXPECT_EQ(manager->ListSceneChapter01.size(), 150u);
  EXPECT_EQ(Names(manager->InterleaveScenes), (std::vector<std::string>{"Bonus_A", "Bonus_B"}));
  EXPECT_EQ(manager->ListSceneChapter02.size(), 30u);
  EXPECT_EQ(Names(manager->Chapter02Hard), std::vector<std::string>{"Two_Hard_A"});
  EXPECT_EQ(manager->ListSceneChapter03, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Names(manager->Chapter03SuperHard), std::vector<std::string>{"Three_SuperHard_A"});
}

TEST_F(ChapterPlanFileTest, SceneReferencesReadAsTheirName) {
  std::ofstream(dir.path() / "scenes" / "Here.json") << R"({"objects": []})";
  struct Case {
    engine::Json value;
    bool ok;
    const char* name;
    const char* message;  // the error, or the warning
  };
  // Null is a valid empty reference, but an empty string is refused. A name without a file loads
  // with a warning, while a wrong type or a path is an error.
  const std::vector<Case> cases = {
      {"Here", true, "Here", ""},
      {nullptr, true, "", ""},
      {"Elsewhere", true, "Elsewhere", "no scene file content/scenes/Elsewhere.json"},
      {5, false, "", "expected a scene name or null"},
      {"", false, "", "is not a scene name"},
      {"/etc/passwd", false, "", "is not a scene name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    engine::LoadContext ctx;
    ctx.file = "content/scenes/Boot.json";
    ctx.pointer = "/objects/0";
    SceneReference scene;
    EXPECT_EQ(engine::FieldCodec<SceneReference>::Load(c.value, scene, ctx), c.ok);
    // Checked for refused values too: the reference must stay empty.
    EXPECT_EQ(scene.name(), c.name);
    const std::string said = c.ok ? (ctx.warnings.empty() ? "" : ctx.warnings[0]) : ctx.error;
    if (*c.message) {
      EXPECT_NE(said.find(c.message), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
    if (c.ok) {
      // Saving mirrors loading: an empty reference becomes null again, not an empty string, which
      // Load would refuse.
      EXPECT_EQ(engine::FieldCodec<SceneReference>::Save(scene, {}),
                scene.empty() ? engine::Json(nullptr) : engine::Json(c.name));
    }
  }
}

}  // namespace
}  // namespace piecewise
