// Analytics: the game's facade (events with and without a parameter, guard keys per run)
// and the engine's sink (events kept in the profile across launches, a log cut short by a
// kill, a profile that cannot be written, the dump section), and a level load's event in
// the profile of the running game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/dump_sections.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/services/analytics_sink.h"
#include "game/services/firebase_manager.h"
#include "tests/levels/level_scenario.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsSink;

std::vector<std::string> Names(const std::vector<AnalyticsEvent>& events) {
  std::vector<std::string> names;
  for (const AnalyticsEvent& e : events) names.push_back(e.name);
  return names;
}

std::vector<std::uint64_t> Sequence(const std::vector<AnalyticsEvent>& events) {
  std::vector<std::uint64_t> numbers;
  for (const AnalyticsEvent& e : events) numbers.push_back(e.sequence);
  return numbers;
}

// Sets nothing but the profile folder; two runtimes built one after the other from the same path
// act as two launches of one installation.
engine::RuntimeOptions WithProfile(const std::filesystem::path& profile) {
  engine::RuntimeOptions options;
  options.profileDir = profile;
  return options;
}

TEST(FirebaseManagerTest, EventsGoToTheSinkWithTheirOneStringParameter) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  FirebaseManager::LogEvent("Chapter01_5");
  FirebaseManager::LogEvent("level_start", "level", "5");
  const auto events = AnalyticsSink::Current().Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "Chapter01_5");
  EXPECT_TRUE(events[0].parameters.empty());
  EXPECT_EQ(events[1].name, "level_start");
  // The value is spelled out as a std::string because a parameter can also hold a number, as the
  // 1.5 read back in a later test does.
  EXPECT_EQ(events[1].parameters,
            (std::vector<engine::AnalyticsParameter>{{"level", std::string("5")}}));
  EXPECT_EQ(Sequence(events), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_TRUE(AnalyticsSink::Current().file().empty()) << "a run without a profile keeps none";
  EXPECT_EQ(FirebaseManager::LevelPlay, "Level_Play_");
}

// The last argument is the guard key, and only the key decides. "first_win" uses up "win", so its
// repeat, "another_name" and the first "with_parameter" are dropped.
TEST(FirebaseManagerTest, AGuardKeyLetsOneEventThroughPerRunWhateverItsName) {
  {
    engine::Runtime rt{engine::RuntimeOptions{}};
    FirebaseManager::LogEventConstraint("first_win", "win");
    FirebaseManager::LogEventConstraint("first_win", "win");
    FirebaseManager::LogEventConstraint("another_name", "win");
    FirebaseManager::LogEventConstraint("with_parameter", "chapter", "2", "win");
    // Here "chapter" is both the parameter's name and the guard key. The event passes because that
    // key is still unused, even though the same event was just held back under "win".
    FirebaseManager::LogEventConstraint("with_parameter", "chapter", "2", "chapter");
    FirebaseManager::LogEventConstraint("first_hint", "hint");
    EXPECT_EQ(Names(AnalyticsSink::Current().Events()),
              (std::vector<std::string>{"first_win", "with_parameter", "first_hint"}));
  }
  // The first runtime ended with the block above, so a key it had used up must let an event
  // through again.
  engine::Runtime next{engine::RuntimeOptions{}};
  FirebaseManager::LogEventConstraint("first_win", "win");
  EXPECT_EQ(Names(AnalyticsSink::Current().Events()), std::vector<std::string>{"first_win"})
      << "the keys belong to one run";
}

TEST(AnalyticsSinkTest, EventsSurviveARestartAndTheirSequenceGoesOn) {
  store_test::TempDir profile;
  {
    engine::Runtime first{WithProfile(profile.path())};
    FirebaseManager::LogEvent("Chapter01_0");
    FirebaseManager::LogEvent("use_hint_chap_level_0_2");
  }
  // Built only after the first runtime is gone. It must find 2 as the last number in the log, so
  // that its own first event gets 3.
  engine::Runtime second{WithProfile(profile.path())};
  // Two ticks before the event give it a frame number that can be told from the start of the run;
  // it is checked as 2 below.
  second.Tick();
  second.Tick();
  FirebaseManager::LogEvent("Chapter01_1");
  AnalyticsSink& sink = AnalyticsSink::Current();
  EXPECT_TRUE(sink.durable());
  EXPECT_EQ(sink.file(), profile.path() / "analytics.jsonl");
  EXPECT_EQ(Names(sink.Events()), std::vector<std::string>{"Chapter01_1"}) << "this run's only";
  // Events() holds the current run alone, while the file holds both launches, so the two are
  // compared separately.
  const auto logged = AnalyticsSink::ReadLog(sink.file());
  EXPECT_EQ(Names(logged),
            (std::vector<std::string>{"Chapter01_0", "use_hint_chap_level_0_2", "Chapter01_1"}));
  EXPECT_EQ(Sequence(logged), (std::vector<std::uint64_t>{1, 2, 3}));
  // A clock that counted from the start of the process would stay far below this many
  // milliseconds.
  for (const AnalyticsEvent& e : logged) EXPECT_GT(e.timeMs, 1'600'000'000'000) << "wall clock";
  EXPECT_EQ(logged.back().frame, 2);
}

TEST(AnalyticsSinkTest, ALineCutShortByAKillIsSkippedAndTheNextEventStartsAfreshLine) {
  store_test::TempDir profile;
  const auto file = profile.path() / "analytics.jsonl";
  // One good event numbered 4, one line of valid JSON that is no event, and a last line that stops
  // mid-number with no newline. The next event would be glued to that fragment if the sink simply
  // appended.
  store_test::WriteBytes(file,
                         "{\"seq\":4,\"time_ms\":1700000000000,\"name\":\"Chapter01_3\","
                         "\"params\":{\"value\":1.5}}\n"
                         "{\"oops\": true}\n"
                         "{\"seq\":5,\"time_ms\":17000");
  // Cleared before the runtime starts, so that the warning looked for at the end can only come
  // from this test.
  engine::Log::Clear();
  engine::Runtime rt{WithProfile(profile.path())};
  FirebaseManager::LogEvent("Chapter01_4");
  std::vector<std::string> problems;
  const auto logged = AnalyticsSink::ReadLog(file, &problems);
  EXPECT_EQ(Names(logged), (std::vector<std::string>{"Chapter01_3", "Chapter01_4"}));
  // The fragment's 5 does not count as used: the last readable event is 4, so the new one takes 5.
  EXPECT_EQ(Sequence(logged), (std::vector<std::uint64_t>{4, 5}));
  EXPECT_EQ(logged[0].parameters, (std::vector<engine::AnalyticsParameter>{{"value", 1.5}}));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find(file.string() + " line 2: no sequence number"), std::string::npos);
  EXPECT_NE(problems[1].find(file.string() + " line 3: not JSON"), std::string::npos);
  EXPECT_TRUE(leveltest::Logged(engine::LogLevel::Warning, "line 3: not JSON"));
}

TEST(AnalyticsSinkTest, AProfileThatCannotBeWrittenIsReportedOnceAndTheRunKeepsItsEvents) {
  store_test::TempDir dir;
  // The log's place is taken by a folder.
  std::filesystem::create_directories(dir.path() / "analytics.jsonl");
  // Creating a folder under the log's name makes opening the file fail without touching
  // permissions, which would not stop a privileged user.
  engine::Log::Clear();
  AnalyticsSink sink(dir.path());
  sink.Record("Chapter01_0");
  sink.Record("Chapter01_1");
  EXPECT_FALSE(sink.durable());
  EXPECT_EQ(Names(sink.Events()), (std::vector<std::string>{"Chapter01_0", "Chapter01_1"}));
  // Two events are recorded but one error is expected. Only lines of level Error that name the
  // file are counted, so other messages do not disturb the result.
  int errors = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Error &&
        line.text.find("analytics.jsonl") != std::string::npos)
      ++errors;
  EXPECT_EQ(errors, 1);
}

TEST(AnalyticsSinkTest, TheRunsEventsAreKeptUpToABoundAndShownInTheDump) {
  // An empty profile path gives a sink that keeps its events in memory only.
  AnalyticsSink sink({});
  const std::size_t extra = 5;
  for (std::size_t i = 0; i < AnalyticsSink::kMaxKeptEvents + extra; ++i) sink.Record("tick");
  EXPECT_EQ(sink.Events().size(), AnalyticsSink::kMaxKeptEvents);
  EXPECT_EQ(sink.Dropped(), extra);
  // The oldest events are the ones dropped. With 5 too many, numbers 1 to 5 are gone and the first
  // one kept is 6.
  EXPECT_EQ(sink.Events().front().sequence, extra + 1);

  ASSERT_TRUE(engine::DumpSections::Has("analytics"));
  // Looks the section up by name and runs its writer at each call, so the same lambda can be used
  // before and after a runtime exists. A null value comes back if the section is not registered.
  auto writer = [] {
    for (const auto& [name, write] : engine::DumpSections::All())
      if (name == "analytics") return write();
    return engine::Json();
  };
  // The sink above is full, yet the section is empty: it shows the current runtime's sink, not one
  // built by hand.
  EXPECT_TRUE(writer()["events"].empty()) << "no running game, no events";
  engine::Runtime rt{engine::RuntimeOptions{}};
  FirebaseManager::LogEvent("Chapter02_3", "bucket", "easy");
  const engine::Json dump = writer();
  ASSERT_EQ(dump["events"].size(), 1u);
  EXPECT_EQ(dump["events"][0]["name"], "Chapter02_3");
  EXPECT_EQ(dump["events"][0]["params"]["bucket"], "easy");
  // Wall-clock time differs from run to run and would make equal runs dump differently, so it
  // stays out of the dump though the log has it.
  EXPECT_FALSE(dump["events"][0].contains("time_ms")) << "two runs of a script dump the same";
  EXPECT_EQ(dump["file"], nullptr);
  EXPECT_EQ(dump["dropped"], 0);
}

TEST(AnalyticsSinkTest, TheLevelLoadsOfOneLaunchAreInTheProfileAtTheNext) {
  leveltest::LevelContent content;
  store_test::TempDir profile;
  {
    // The first launch logs Chapter01_0 at its start and Chapter01_1 on moving to the next level.
    // It must end before the second opens the same profile.
    leveltest::LevelRun first(content, profile.path());
    first.StartGame();
    first.levels().LoadNextSceneChapter();
    first.Settle();
  }
  leveltest::LevelRun second(content, profile.path());
  second.StartGame();
  EXPECT_EQ(second.ActiveScene(), "One_001") << "the counter was kept as well";
  EXPECT_EQ(second.Events(), std::vector<std::string>{"Chapter01_1"});
  // Chapter01_1 appears twice on purpose: once when the first launch reached the level, and once
  // when the second launch started on it.
  EXPECT_EQ(Names(AnalyticsSink::ReadLog(profile.path() / "analytics.jsonl")),
            (std::vector<std::string>{"Chapter01_0", "Chapter01_1", "Chapter01_1"}));
}

}  // namespace
}  // namespace piecewise
