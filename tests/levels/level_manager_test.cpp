// The level manager in the running game: which scene each chapter plays, when callbacks and
// the analytics event come, the chapter-1 extension and its bonus levels, the bucket draws of
// chapters 2 and 3, and the player never being stuck when the lists or scenes let him down.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "game/levels/interstitial_requester.h"
#include "tests/levels/level_scenario.h"

namespace piecewise {
namespace {

using leveltest::LevelContent;
using leveltest::LevelRun;
using leveltest::Logged;
namespace fs = std::filesystem;

// Bonus scenes are told apart by name alone, so this works only while the test plans give the
// Bonus_ prefix to bonus scenes and to no others.
bool IsBonus(const std::string& scene) {
  return scene.starts_with("Bonus_");
}

// "Two_Medium_A" -> "Medium"
std::string BucketOf(const std::string& scene) {
  // In "Two_Medium_A" the underscores stand at 3 and 10, so 6 characters from position 4 are
  // taken. A name with one underscore, such as "One_007", finds the same position twice and one
  // with none finds npos twice; both answer an empty string.
  const auto first = scene.find('_');
  const auto last = scene.rfind('_');
  return first == last ? std::string() : scene.substr(first + 1, last - first - 1);
}

// Restores the ad seam whatever a test put there.
struct InterstitialSpy {
  // The requester is one object shared by the whole process, so a hook installed here stays in
  // force for later tests until the destructor clears it.
  explicit InterstitialSpy(std::function<void()> show) { InterstitialRequester::Get().show = show; }
  // The hook is cleared, not put back to an earlier value. A spy has to be declared after the
  // objects its callback captures, so that it goes first and the hook never refers to dead locals.
  ~InterstitialSpy() { InterstitialRequester::Get().show = nullptr; }
};

class LevelManagerTest : public ::testing::Test {
 protected:
  // The log and the random generator are process-wide and would carry over from the test before.
  // Clearing one and seeding the other makes log checks and draws independent of the order in
  // which tests run.
  void SetUp() override {
    engine::Log::Clear();
    engine::Random::Seed(7);
  }
  // GoogleTest builds a new fixture for each test, so scenes removed or spoilt in one test do not
  // reach another.
  LevelContent content;
};

TEST_F(LevelManagerTest, TheFirstFrameStartsChapterOneAtTheStoredLevel) {
  LevelRun run(content);
  // The counter is stored before StartGame because the first frame already reads it to choose the
  // scene; until then Boot is still the active one.
  run.progress().SetLevelChapter01(7);
  EXPECT_EQ(run.ActiveScene(), "Boot");
  run.StartGame();
  EXPECT_EQ(run.ActiveScene(), "One_007");
  EXPECT_EQ(run.Events(), std::vector<std::string>{"Chapter01_7"});
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Load async scene One_007"));
  // The ad and remote-configuration managers write their diagnostics at error level by
  // design ("time: 45", "Load ad: BANNER"); nothing else may complain.
  for (const auto& line : engine::Log::Lines()) {
    // Info lines are skipped, so each line left over is a warning or an error and has to be one of
    // the two expected diagnostics.
    if (line.level == engine::LogLevel::Info) continue;
    EXPECT_TRUE(line.text.starts_with("time: ") || line.text.starts_with("Load ad: ")) << line.text;
  }
  // The manager lives on the game controller's object, which outlives the boot scene.
  EXPECT_EQ(run.levels().gameObject().name(), "GameManager");
}

TEST_F(LevelManagerTest, NextAddsOneAndPlaysABonusSceneAtEveryFifthLevelPastTheList) {
  LevelRun run(content);
  run.StartGame();
  EXPECT_EQ(run.levels().randomRange, 150) << "the list is extended at its end";
  struct Step {
    int from;
    bool bonus;
  };
  // The authored list holds 150 scenes: inside it every level is a list scene; from 150 on
  // every fifth is a bonus level (the plan's two bonus scenes, neither again within 20).
  for (const Step step :
       {Step{99, false}, Step{100, false}, Step{104, false}, Step{144, false}, Step{148, false},
        Step{149, true}, Step{150, false}, Step{153, false}, Step{154, true}}) {
    SCOPED_TRACE(step.from);
    // The counter is set directly and Next then adds one, so 149 lands on 150, the first index
    // past the authored 0 to 149 and a multiple of five. 104 lands on 105, a multiple of five too,
    // but inside the list, where no bonus is due.
    run.progress().SetLevelChapter01(step.from);
    run.levels().LoadNextSceneChapter();
    run.Settle();
    const int now = step.from + 1;
    EXPECT_EQ(run.progress().LevelChapter01(), now);
    EXPECT_EQ(IsBonus(run.ActiveScene()), step.bonus) << run.ActiveScene();
    // The list holds the bonus level at its place too.
    EXPECT_EQ(run.ActiveScene(), run.levels().ListSceneChapter01[now].name());
    EXPECT_EQ(run.Events().back(), "Chapter01_" + std::to_string(now));
  }
  // Reaching 150 extended the authored 150 scenes once.
  EXPECT_EQ(run.levels().ListSceneChapter01.size(), 300u);
  // The extension point moves to the new end of the list, 150 + 150 = 300, so levels 151 to 155 do
  // not extend it again.
  EXPECT_EQ(run.levels().randomRange, 300);
}

// Seed and profile are varied separately here, to show that the extension depends on what the
// profile keeps and not on the generator's state at launch.
TEST_F(LevelManagerTest, ARelaunchPastTheListExtendsItAsTheLaunchBeforeDid) {
  store_test::TempDir profile, otherProfile;
  // Each call is a whole launch: the run is local, so it is gone before the next call opens the
  // same profile folder. The names are copied out because the list goes with the run.
  auto launch = [&](std::uint64_t seed, const fs::path& where) {
    engine::Random::Seed(seed);
    LevelRun run(content, where);
    EXPECT_EQ(run.levels().ListSceneChapter01.size(), 150u) << "the authored list at every launch";
    // Level 170 lies past the authored 150, so StartGame itself has to extend the list before it
    // can choose a scene.
    run.progress().SetLevelChapter01(170);
    run.StartGame();
    const auto& list = run.levels().ListSceneChapter01;
    EXPECT_EQ(list.size(), 300u);
    EXPECT_EQ(run.ActiveScene(), list[170].name());
    std::vector<std::string> names;
    for (const SceneReference& s : list) names.push_back(s.name());
    return names;
  };
  // This launch must come first, as it fills the profile that the second one reads. The second has
  // another seed but the same profile and must match; the third keeps seed 12 with an empty
  // profile and must differ.
  const std::vector<std::string> first = launch(11, profile.path());
  EXPECT_EQ(launch(12, profile.path()), first) << "the same player meets the same levels";
  EXPECT_NE(launch(12, otherProfile.path()), first) << "another player's draw is his own";
}

TEST_F(LevelManagerTest, BackAtTheFirstLevelDoesNothingAndCallsNoCallback) {
  LevelRun run(content);
  run.StartGame();
  // Starting the game logs a "Load async scene" line of its own, which would spoil the check below
  // that Back requested no load.
  engine::Log::Clear();
  bool called = false;
  run.levels().LoadBackSceneChapter([&] { called = true; });
  // A few frames are run so that a load or callback started by mistake would have time to show.
  run.Frames(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(run.progress().LevelChapter01(), 0);
  EXPECT_EQ(run.ActiveScene(), "One_000");
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Backkkkk"));
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "Load async scene"));
  EXPECT_EQ(run.Events(), std::vector<std::string>{"Chapter01_0"});
}

TEST_F(LevelManagerTest, BackAndReplayOfABonusLevelShowTheBonusSceneTheForwardPathHad) {
  LevelRun run(content);
  // Next from 154 reaches 155, which is past the list and a multiple of five, hence a bonus level.
  run.progress().SetLevelChapter01(154);
  run.StartGame();
  run.levels().LoadNextSceneChapter();
  run.Settle();
  const std::string bonus = run.ActiveScene();
  ASSERT_TRUE(IsBonus(bonus));
  // This step goes on to 156, so that Back has to return to 155 and find the same bonus scene
  // there instead of drawing a new one.
  run.levels().LoadNextSceneChapter();
  run.Settle();
  run.levels().LoadBackSceneChapter();
  run.Settle();
  EXPECT_EQ(run.progress().LevelChapter01(), 155);
  EXPECT_EQ(run.ActiveScene(), bonus);
  run.levels().ReloadLevelChatoper();
  run.Settle();
  EXPECT_EQ(run.ActiveScene(), bonus);
  EXPECT_EQ(run.progress().LevelChapter01(), 155);
}

TEST_F(LevelManagerTest, NextAndBackAskForAnInterstitialBeforeTheCounterMovesAndReplayDoesNot) {
  LevelRun run(content);
  run.progress().SetLevelChapter01(3);
  run.StartGame();
  std::vector<int> askedAt;
  // The spy notes the counter at the moment of the request, which shows whether the request came
  // before or after the change. It is declared after run and askedAt, both of which it captures.
  InterstitialSpy spy([&] { askedAt.push_back(run.progress().LevelChapter01()); });
  run.levels().LoadNextSceneChapter();
  run.Settle();
  run.levels().LoadBackSceneChapter();
  run.Settle();
  run.levels().ReloadLevelChatoper();
  run.Settle();
  run.levels().LoadNextSceneChapter();
  run.Settle();
  // Next from 3 asks at 3, Back from 4 asks at 4, Replay adds nothing, and the last Next asks at 3
  // again.
  EXPECT_EQ(askedAt, (std::vector<int>{3, 4, 3}));
  EXPECT_EQ(run.ActiveScene(), "One_004");
  // Back on the first level changes nothing, and asks for nothing.
  run.progress().SetLevelChapter01(0);
  // The total stays at three requests, so Back at level 0 returns before it reaches the ad
  // request.
  run.levels().LoadBackSceneChapter();
  run.Settle();
  EXPECT_EQ(askedAt.size(), 3u);
}

TEST_F(LevelManagerTest, TheCallbackRunsWithinTheCallAndTheEventOnlyOnceTheSceneHasLoaded) {
  LevelRun run(content);
  // The cases share one run and their order matters: Next moves 154 to 155, Back returns to 154,
  // and the replay and bonus cases leave it there. Chapters 2 and 3 have not been played, so their
  // events carry 0.
  run.progress().SetLevelChapter01(154);
  run.StartGame();
  struct Case {
    const char* what;
    int chapter;
    std::function<void(LevelManager&, LevelManager::Callback)> load;
    const char* event;
  };
  const std::vector<Case> cases = {
      {"next (a bonus level)", 1, [](LevelManager& m, auto cb) { m.LoadNextSceneChapter(cb); },
       "Chapter01_155"},
      {"back", 1, [](LevelManager& m, auto cb) { m.LoadBackSceneChapter(cb); }, "Chapter01_154"},
      {"replay", 1, [](LevelManager& m, auto cb) { m.ReloadLevelChatoper(cb); }, "Chapter01_154"},
      {"bonus", 1, [](LevelManager& m, auto cb) { m.LoadInterleaveLevel(cb); }, "Chapter01_154"},
      {"chapter 2", 2, [](LevelManager& m, auto cb) { m.LoadSceneChapter02(cb); }, "Chapter02_0"},
      {"chapter 3", 3, [](LevelManager& m, auto cb) { m.LoadSceneChapter03(cb); }, "Chapter03_0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.levels().SetPlayChapter(c.chapter);
    // The scene and the number of events are taken before each load, so that the checks measure
    // this case alone and not what earlier cases left behind.
    const std::string before = run.ActiveScene();
    const std::size_t events = run.Events().size();
    int calls = 0;
    c.load(run.levels(), [&] {
      ++calls;
      EXPECT_EQ(run.ActiveScene(), before) << "the new scene is not there yet";
    });
    // No frame has run since the load was requested, so one call here means the callback ran
    // inside the request, while the event is still to come.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(run.Events().size(), events);
    run.Settle();
    // The count is checked again after the load has finished, to catch a callback that is run a
    // second time on completion.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(run.Events().size(), events + 1);
    EXPECT_EQ(run.Events().back(), c.event);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, c.event));
  }
}

TEST_F(LevelManagerTest, ChapterTwoFollowsItsPlanAndTakesANegativeCounterAsTheFirstLevel) {
  LevelRun run(content);
  run.StartGame();
  run.levels().SetPlayChapter(2);
  const char* kBuckets[] = {"Easy", "Medium", "Middle", "Hard"};
  // The 30 planned levels go round the four buckets in turn: counter 5 gives 5 % 4 = 1, Medium.
  // Replay is used because it plays the stored number without changing it.
  for (int counter = 0; counter < 30; ++counter) {
    SCOPED_TRACE(counter);
    run.progress().SetLevelChapter02(counter);
    run.levels().ReloadLevelChatoper();
    run.Settle();
    EXPECT_EQ(BucketOf(run.ActiveScene()), kBuckets[counter % 4]) << run.ActiveScene();
    EXPECT_TRUE(Logged(engine::LogLevel::Info, std::to_string(counter) + " " + run.ActiveScene()));
    EXPECT_EQ(run.Events().back(), "Chapter02_" + std::to_string(counter));
  }
  run.progress().SetLevelChapter02(-4);
  run.levels().ReloadLevelChatoper();
  run.Settle();
  EXPECT_EQ(BucketOf(run.ActiveScene()), "Easy");
  EXPECT_EQ(run.progress().LevelChapter02(), -4) << "the stored counter is left alone";
}

TEST_F(LevelManagerTest, ChapterThreeFollowsItsPlanThroughAllFiveBuckets) {
  LevelRun run(content);
  run.StartGame();
  run.levels().SetPlayChapter(7);  // anything but 1 and 2 plays chapter 3
  const char* kBuckets[] = {"Easy", "Medium", "Middle", "Hard", "SuperHard"};
  // Ten levels go through the five buckets twice: counter 7 gives 7 % 5 = 2, Middle.
  for (int counter = 0; counter < 10; ++counter) {
    SCOPED_TRACE(counter);
    run.progress().SetLevelChapter03(counter);
    // Without this the "Load level chapter 3" line of an earlier round would satisfy the check in
    // each later one.
    engine::Log::Clear();
    run.levels().ReloadLevelChatoper();
    run.Settle();
    EXPECT_EQ(BucketOf(run.ActiveScene()), kBuckets[counter % 5]);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "Load level chapter 3"));
    EXPECT_EQ(run.Events().back(), "Chapter03_" + std::to_string(counter));
  }
  // A negative counter would index the plan before its start; it plays the first level.
  run.progress().SetLevelChapter03(-2);
  run.levels().ReloadLevelChatoper();
  run.Settle();
  EXPECT_EQ(BucketOf(run.ActiveScene()), "Easy");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "chapter 3 counter -2"));
}

TEST_F(LevelManagerTest, PastTheirPlanChaptersTwoAndThreeDrawEasyMediumOrMiddle40To30To30) {
  for (int chapter : {2, 3}) {
    SCOPED_TRACE(chapter);
    engine::Random::Seed(2024);
    LevelRun run(content);
    run.StartGame();
    run.levels().SetPlayChapter(chapter);
    // The counter is put on the last planned level, 29 in chapter 2 and 9 in chapter 3, so the
    // first Next already plays a level past the plan.
    if (chapter == 2)
      run.progress().SetLevelChapter02(29);
    else
      run.progress().SetLevelChapter03(9);
    std::map<std::string, int> seen;
    constexpr int kLoads = 300;
    for (int i = 0; i < kLoads; ++i) {
      run.levels().LoadNextSceneChapter();
      run.Settle();
      ++seen[BucketOf(run.ActiveScene())];
    }
    // A Hard or SuperHard scene would be counted under its own key and leave this sum below 300.
    EXPECT_EQ(seen["Easy"] + seen["Medium"] + seen["Middle"], kLoads) << "never hard or super hard";
    // The tolerance of 0.07 is 21 loads out of 300, so Easy may come 99 to 141 times around the
    // expected 120, and Medium and Middle 69 to 111 times around 90. The fixed seed makes the
    // counts repeatable.
    EXPECT_NEAR(seen["Easy"] / double(kLoads), 0.4, 0.07);
    EXPECT_NEAR(seen["Medium"] / double(kLoads), 0.3, 0.07);
    EXPECT_NEAR(seen["Middle"] / double(kLoads), 0.3, 0.07);
  }
}

// --- a player is never stuck --------------------------------------------------------------

TEST_F(LevelManagerTest, AChapterOneCounterFarPastTheListExtendsItAsOftenAsItTakes) {
  struct Case {
    int scenes;
    int counter;
    int index;  // in the list as it stands after the load
  };
  // Index 50 is far beyond 12 scenes and index 400 beyond 150, so the list must grow until it
  // covers the counter. The counter of -3 plays index 0 instead.
  for (const Case c : {Case{12, 50, 50}, Case{150, 400, 400}, Case{12, -3, 0}}) {
    SCOPED_TRACE(c.counter);
    engine::Json plan = leveltest::TinyPlan();
    plan["ListSceneChapter01"] = leveltest::ChapterOneNames(c.scenes);
    LevelContent small(plan);
    engine::Log::Clear();
    LevelRun run(small);
    run.progress().SetLevelChapter01(c.counter);
    run.StartGame();
    // The assertion stops the test before the next line would index past the end of the list.
    ASSERT_GT(static_cast<int>(run.levels().ListSceneChapter01.size()), c.index);
    EXPECT_EQ(run.ActiveScene(), run.levels().ListSceneChapter01[c.index].name());
    // Two booleans are compared, so the warning must be there for the negative counter and must be
    // absent for the large ones.
    EXPECT_EQ(Logged(engine::LogLevel::Warning, "chapter 1 counter " + std::to_string(c.counter)),
              c.counter < 0);
    // The event carries the counter as stored, so -3 is reported as "Chapter01_-3" although level
    // 0 is played.
    EXPECT_EQ(run.Events(), std::vector<std::string>{"Chapter01_" + std::to_string(c.counter)});
  }
}

TEST_F(LevelManagerTest, AnEmptyBucketBorrowsTheNearestBucketThenChapterOne) {
  struct Case {
    const char* what;
    std::vector<const char*> emptied;
    int counter;  // plan value counter % 4 + 1
    const char* plays;
    const char* warning;
  };
  // Counter 1 asks for Medium, which has two neighbours, and Easy wins over Middle. Counter 0 asks
  // for Easy; with Medium empty as well, the search goes on to Middle.
  const std::vector<Case> cases = {
      {"medium empty: the easier neighbour first", {"Chapter02Medium"}, 1, "Easy", "medium bucket"},
      {"hard empty: middle", {"Chapter02Hard"}, 3, "Middle", "hard bucket"},
      {"easy and medium empty: middle",
       {"Chapter02Easy", "Chapter02Medium"},
       0,
       "Middle",
       "easy bucket"},
      {"all empty: chapter 1",
       {"Chapter02Easy", "Chapter02Medium", "Chapter02Middle", "Chapter02Hard"},
       2,
       "",
       "so a chapter 1 scene plays"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Json plan = leveltest::TinyPlan();
    for (const char* list : c.emptied) plan[list] = engine::Json::array();
    LevelContent thin(plan);
    engine::Log::Clear();
    LevelRun run(thin);
    run.StartGame();
    run.levels().SetPlayChapter(2);
    run.progress().SetLevelChapter02(c.counter);
    run.levels().ReloadLevelChatoper();
    run.Settle();
    // With all the buckets of the chapter emptied there is no bucket to compare, so the borrowed
    // scene is recognised by the prefix of chapter 1.
    if (*c.plays) {
      EXPECT_EQ(BucketOf(run.ActiveScene()), c.plays) << run.ActiveScene();
    } else {
      EXPECT_TRUE(run.ActiveScene().starts_with("One_")) << run.ActiveScene();
    }
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "chapter 2 level " + std::to_string(c.counter),
                       c.warning));
    // Borrowing changes the scene only: the event still names chapter 2 and its own counter, even
    // when a chapter 1 scene plays.
    EXPECT_EQ(run.Events().back(), "Chapter02_" + std::to_string(c.counter));
  }
}

TEST_F(LevelManagerTest, WithNoSceneAnywhereNothingLoadsAndTheGameGoesOn) {
  engine::Json plan = leveltest::TinyPlan();
  // Keys that begin with ListSceneChapter0, other than ListSceneChapter01, keep their values.
  // Chapter 3 thus still has its own list entry to follow, but finds neither a bucket scene nor a
  // chapter 1 scene to borrow.
  for (auto& [key, value] : plan.items())
    if (!key.starts_with("ListSceneChapter0") || key == "ListSceneChapter01")
      value = engine::Json::array();
  LevelContent empty(plan);
  LevelRun run(empty);
  run.StartGame();
  EXPECT_EQ(run.ActiveScene(), "Boot");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "chapter 1 has no scenes"));
  bool called = false;
  run.levels().SetPlayChapter(3);
  run.levels().ReloadLevelChatoper([&] { called = true; });
  // Frames are run before the check so that a late callback would be noticed too.
  run.Frames(3);
  EXPECT_FALSE(called) << "no load was requested";
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "nothing can be loaded"));
  EXPECT_TRUE(run.Events().empty());
}

TEST_F(LevelManagerTest, WithoutBonusScenesTheBonusLevelPlaysItsListScene) {
  engine::Json plan = leveltest::TinyPlan();
  plan["InterleaveScenes"] = engine::Json::array();
  LevelContent noBonus(plan);
  LevelRun run(noBonus);
  // Next from 154 reaches 155, where a bonus would be due; with none in the plan the list's own
  // scene at index 155 plays and a warning is logged.
  run.progress().SetLevelChapter01(154);
  run.StartGame();
  run.levels().LoadNextSceneChapter();
  run.Settle();
  EXPECT_EQ(run.progress().LevelChapter01(), 155);
  EXPECT_EQ(run.ActiveScene(), run.levels().ListSceneChapter01[155].name());
  EXPECT_TRUE(run.ActiveScene().starts_with("One_"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no bonus scenes"));
}

TEST_F(LevelManagerTest, ASceneThatDoesNotLoadIsReplacedByTheNextOneThatDoes) {
  struct Case {
    const char* what;
    std::function<void(LevelContent&)> spoil;
    int chapter;
    int counter;
    const char* failed;
    const char* plays;
  };
  const std::vector<Case> cases = {
      {"missing file", [](LevelContent& c) { c.RemoveScene("One_008"); }, 1, 8, "One_008",
       "One_009"},
      {"broken file",
       [](LevelContent& c) {
         // The stream is a temporary, so the file is closed at the end of this statement, before
         // the run reads it. The file exists but its JSON breaks off, unlike the case where it is
         // missing.
         std::ofstream(c.root() / "scenes" / "One_008.json") << R"({"objects": [{"name": )";
       },
       1, 8, "One_008", "One_009"},
      {"two in a row",
       [](LevelContent& c) {
         c.RemoveScene("One_008");
         c.RemoveScene("One_009");
       },
       1, 8, "One_009", "One_010"},
      {"a bucket of one broken scene: chapter 1 from its start",
       [](LevelContent& c) { c.RemoveScene("Two_Hard_A"); }, 2, 3, "Two_Hard_A", "One_000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelContent spoilt;
    // The scenes are spoilt before the run is created. The game still starts normally, on One_000,
    // and meets the damage only at the Replay below.
    c.spoil(spoilt);
    engine::Log::Clear();
    LevelRun run(spoilt);
    run.StartGame();
    run.levels().SetPlayChapter(c.chapter);
    if (c.chapter == 1)
      run.progress().SetLevelChapter01(c.counter);
    else
      run.progress().SetLevelChapter02(c.counter);
    run.levels().ReloadLevelChatoper();
    run.Settle();
    EXPECT_EQ(run.ActiveScene(), c.plays);
    // When two scenes fail in a row, the case names the second failure: One_009 is the one that is
    // replaced by One_010.
    EXPECT_TRUE(Logged(engine::LogLevel::Error, std::string("\"") + c.failed + "\" did not load",
                       std::string("trying \"") + c.plays + "\" in its place"));
    // The event keeps the number of the level asked for, not that of the scene shown: One_009 in
    // place of One_008 still reports 8.
    EXPECT_EQ(run.Events().back(),
              (c.chapter == 1 ? "Chapter01_" : "Chapter02_") + std::to_string(c.counter));
  }
}

TEST_F(LevelManagerTest, TheLoadingRoutineForANameOutsideTheListsFallsBackOnChapterOne) {
  LevelRun run(content);
  run.progress().SetLevelChapter01(3);
  run.StartGame();
  LevelManager& levels = run.levels();
  // The routine is started directly, without the list lookup, so the name alone decides what
  // loads. Bonus_B has a scene file and plays although it is in no chapter list.
  levels.StartRoutine(levels.LoadYourAsyncScene("Bonus_B"));
  run.Settle();
  EXPECT_EQ(run.ActiveScene(), "Bonus_B");
  levels.StartRoutine(levels.LoadYourAsyncScene("Nowhere"));
  run.Settle();
  // The name has no place in a list from which to go on, so the search begins at the start of
  // chapter 1 and not at the stored level 3.
  EXPECT_EQ(run.ActiveScene(), "One_000");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "\"Nowhere\" did not load", "trying \"One_000\""));
  // One event comes from the start and one from each routine, the replaced scene included, all
  // with the unchanged counter 3.
  EXPECT_EQ(run.Events(), (std::vector<std::string>{"Chapter01_3", "Chapter01_3", "Chapter01_3"}));
}

TEST_F(LevelManagerTest, WhenNoSceneLoadsAtAllTheRoutineEndsAndTheLevelStays) {
  engine::Json plan = leveltest::TinyPlan();
  plan["ListSceneChapter01"] = {"Gone_A", "Gone_B"};
  LevelContent gone(plan);
  // The names stay in the list while their files are removed, so loads are really tried and fail,
  // unlike a plan with empty lists, where none is requested.
  gone.RemoveScene("Gone_A");
  gone.RemoveScene("Gone_B");
  LevelRun run(gone);
  run.StartGame();
  run.Settle();
  EXPECT_EQ(run.ActiveScene(), "Boot");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no other level scene could be loaded"));
  EXPECT_TRUE(run.Events().empty());
  // A loader left busy after the failures could hold up the chapter 2 load that follows.
  EXPECT_FALSE(run.runtime().loader().busy());
  // The player can still go on to a level that exists.
  run.levels().SetPlayChapter(2);
  run.levels().ReloadLevelChatoper();
  run.Settle();
  EXPECT_EQ(BucketOf(run.ActiveScene()), "Easy");
}

}  // namespace
}  // namespace piecewise
