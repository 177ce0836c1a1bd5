// The remote configuration: the interval read from the shipped file or from a real HTTP
// server, answers that are not usable (server errors, a body that is no JSON, an interval
// that is no integer, a slow or absent server), the retries with their growing delay, and
// the interval taking effect on the next interstitial block; answers that are too large,
// endless or trickling; a client closed with a fetch in flight; and the real game applying
// an answer that comes only after its first level has loaded.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/services/remote_config_client.h"
#include "engine/services/services_config.h"
#include "engine/time/time.h"
#include "game/core/constant.h"
#include "game/services/firebase_remote_config_manager.h"
#include "tests/levels/level_scenario.h"
#include "tests/services/ad_test_support.h"
#include "tests/services/http_test_server.h"
#include "tests/store/store_test_support.h"

namespace remotetest {
namespace {

using piecewise::Constant;
using piecewise::FirebaseRemoteConfigManager;

// Gives the raw text of the shipped defaults, so that a test can copy it into its own folder. A
// file that cannot be opened gives an empty string, which then fails in the test that uses it.
std::string ReadShipped() {
  std::ifstream in(std::filesystem::path(PIECEWISE_CONTENT_DIR) / "config" /
                   "remote_defaults.json");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One launch of the engine with only the remote configuration service and its manager. The log and
// the Constant values are global and outlive a run, so the constructor and the destructor both set
// them up again; without that, one case would see what the case before it left.
class RemoteRun {
 public:
  // The source is either "file:" with a path or an HTTP address, and the timeout is in seconds.
  // The service is registered before the manager is created, so it is in place whenever the
  // manager first asks for it.
  explicit RemoteRun(const std::string& source, double timeout = 2) {
    engine::Log::Clear();
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
    // No test here serves 45, so finding 45 later means that nothing was stored.
    Constant::blockInterTime = 45;
    rt_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
    rt_->SetService<engine::RemoteConfigService>(
        std::make_shared<engine::RemoteConfigClient>(source, timeout));
    manager_ = engine::World::Current()
                   .CreateObject("FirebaseRemoteConfigManager")
                   .AddComponent<FirebaseRemoteConfigManager>();
  }
  ~RemoteRun() {
    rt_->Quit();
    // The runtime goes before the constants are restored, so nothing running in it can change them
    // afterwards.
    rt_.reset();
    Constant::blockInterTime = 45;
    Constant::interMinWins = 0;
    Constant::interMinSeconds = 0;
  }
  // Frames until the condition holds; the fetches run on real threads, so real time passes.
  bool Until(const std::function<bool()>& done, double realSeconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is checked after a tick, so at least one frame runs even if it held before the
    // call. Running out of time gives false, which the tests turn into a failure.
    while (std::chrono::steady_clock::now() < end) {
      rt_->Tick();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
  }
  // Ticks until the engine's own clock, not the wall clock, has moved on by this much. There is no
  // limit in real time: the loop runs for as long as that clock stands still.
  void EngineSeconds(double seconds) {
    double until = engine::Time::realtimeSinceStartup() + seconds;
    while (engine::Time::realtimeSinceStartup() < until) {
      rt_->Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // Counts whole lines equal to the text since the log was last cleared, each comparison adding 0
  // or 1. Logged below accepts a part of a line instead, for messages that carry a path or a time.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& line : engine::Log::Lines()) n += line.text == text;
    return n;
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : engine::Log::Lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  FirebaseRemoteConfigManager& manager() { return *manager_; }

 private:
  std::unique_ptr<engine::Runtime> rt_;
  // Not owned here, and not to be used once rt_ has been reset.
  FirebaseRemoteConfigManager* manager_ = nullptr;
};

TEST(RemoteConfigTest, TheShippedFileSetsTheIntervalAndTheLogShowsIt) {
  store_test::TempDir dir;
  // The second key is one the game does not use; it must not disturb the reading of the first.
  std::ofstream(dir.path() / "remote.json") << R"({"Inter_time": 30, "other": "x"})";
  RemoteRun run("file:" + (dir.path() / "remote.json").string());
  ASSERT_TRUE(run.Until([&] { return run.LogCount("time: 30") == 1; }));
  EXPECT_EQ(Constant::blockInterTime, 30);
  EXPECT_EQ(run.LogCount("Fetching data..."), 1);
  EXPECT_EQ(run.LogCount("Fetch completed successfully!"), 1);
  EXPECT_TRUE(run.Logged("Remote data loaded and ready (last fetch time "));
}

// The expected 3 and 180 of the "shipped" case are the values in the shipped file, so a change
// there has to be made here too. In the other cases a value that is absent, negative or no integer
// gives 0, and a bad value does not spoil the good one beside it: with -2 wins, the 60 seconds are
// still taken.
TEST(RemoteConfigTest, TheNewPlayersGraceIsReadBesideTheIntervalAndBadValuesFallBackToNone) {
  struct Case {
    const char* name;
    std::string body;
    std::int64_t wins, seconds;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"shipped", ReadShipped(), 3, 180, {}},
      {"left out", R"({"Inter_time": 30})", 0, 0, {}},
      {"negative",
       R"({"Inter_time": 30, "Inter_min_wins": -2, "Inter_min_seconds": 60})",
       0,
       60,
       {"Remote configuration: \"Inter_min_wins\" is -2, below 0; it stays 0"}},
      {"not numbers",
       R"({"Inter_time": 30, "Inter_min_wins": "three", "Inter_min_seconds": 1.5})",
       0,
       0,
       {"Remote configuration: \"Inter_min_wins\" is \"three\", not an integer; it stays 0",
        "Remote configuration: \"Inter_min_seconds\" is 1.5, not an integer; it stays 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What an earlier configuration left does not carry over to this launch.
    Constant::interMinWins = 7;
    Constant::interMinSeconds = 7;
    store_test::TempDir dir;
    std::ofstream(dir.path() / "remote.json") << c.body;
    RemoteRun run("file:" + (dir.path() / "remote.json").string());
    // Waits for any interval, since the cases do not all have the same one. The checks must come
    // before the run ends, because its destructor sets both values to 0.
    ASSERT_TRUE(run.Until([&] { return run.Logged("time: "); }));
    EXPECT_EQ(Constant::interMinWins, c.wins);
    EXPECT_EQ(Constant::interMinSeconds, c.seconds);
    // The whole list is compared, so an unexpected warning fails the case as surely as an absent
    // one, and the order counts: wins before seconds.
    std::vector<std::string> warnings;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST(RemoteConfigTest, ADamagedFileIsNamedAndNothingOfItIsApplied) {
  // The columns count from 1. In the first text the second comma is character 19. In the nested
  // text the object is level 1 and the first bracket, at column 25, is level 2, so level 129, the
  // first one too deep, stands at 25 + 127 = 152. The number 1e400 is beyond the range of a
  // double, and its message names the second line.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"Inter_time\": 30,,}", ": not valid JSON at line 1, column 19: syntax error"},
      {"{\"Inter_time\":\n 1e400}", ": not valid JSON at line 2, column"},
      // Deep enough to overflow the worker's stack when compared and copied on activation.
      {"{\"Inter_time\": 30, \"x\": " + std::string(32000, '[') + std::string(32000, ']') + "}",
       ": not valid JSON at line 1, column 152: nested more than 128 deep"},
      {"[30]", ": the answer is not a JSON object"},
  };
  for (const auto& [text, problem] : cases) {
    store_test::TempDir dir;
    const std::filesystem::path file = dir.path() / "remote.json";
    std::ofstream(file) << text;
    RemoteRun run("file:" + file.string());
    // A file that cannot be parsed counts as a failed fetch, just as a bad answer from a server
    // does.
    ASSERT_TRUE(run.Until([&] { return run.manager().failedFetches() == 1; })) << problem;
    EXPECT_TRUE(run.Logged("Remote configuration: " + file.string() + problem)) << problem;
    EXPECT_EQ(Constant::blockInterTime, 45) << problem;
  }
}

// The limits are those of a signed 64-bit integer: 9223372036854775807 is stored, and one more is
// refused rather than wrapped or rounded. Zero is a valid interval, while -5 is an integer but
// still refused.
TEST(RemoteConfigTest, ServedIntervalIsStoredOnlyWhenItIsAnInteger) {
  struct Case {
    const char* body;
    std::int64_t expected;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"Inter_time": 30})", 30, "time: 30"},
      {R"({"Inter_time": 0})", 0, "time: 0"},
      {R"({"Inter_time": "soon"})", 45, "not an integer; the interval stays 45 s"},
      {R"({"Inter_time": 12.5})", 45, "not an integer; the interval stays 45 s"},
      {R"({"another": 1})", 45, "no value for \"Inter_time\"; the interval stays 45 s"},
      {R"({"Inter_time": 9223372036854775807})", 9223372036854775807, "time: 9223372036854775807"},
      {R"({"Inter_time": 9223372036854775808})", 45, "not an integer; the interval stays 45 s"},
      {R"({"Inter_time": 18446744073709551615})", 45, "not an integer; the interval stays 45 s"},
      {R"({"Inter_time": -5})", 45,
       "\"Inter_time\" is -5, not a sensible interval; the interval stays 45 s"},
  };
  for (const Case& c : cases) {
    // The server is declared before the run, so it is destroyed after it and outlives the client
    // that talks to it. The handler refers to the case, which outlives both.
    httptest::TestServer server([&](const httptest::Request& r) {
      EXPECT_EQ(r.method, "GET");
      return httptest::Answer{200, c.body};
    });
    RemoteRun run(server.Address("/config"));
    // Waits for the log line and not for the value, because a refused answer leaves the interval
    // at 45 and there would be no change to wait for.
    ASSERT_TRUE(run.Until([&] { return run.Logged(c.logged); })) << c.body;
    EXPECT_EQ(Constant::blockInterTime, c.expected) << c.body;
  }
}

// Each case fails twice and succeeds on the third request. The first failure is followed by a wait
// of 2 s and the second by one of 4 s; the request count is checked shortly before each wait ends,
// to show that no retry came early.
TEST(RemoteConfigTest, UnusableAnswersAreRetriedAfterAGrowingDelayUntilOneSucceeds) {
  struct Case {
    const char* name;
    httptest::Answer bad;
  };
  // The slow server answers after 0.6 s against a timeout of 0.3 s. Its body is valid, so an
  // interval of 99 would show that a late answer had been applied.
  const Case cases[] = {
      {"server error", {500, "oops"}},
      {"garbage body", {200, "<html>not json"}},
      {"JSON that is no object", {200, "[1, 2]"}},
      {"slow server", {200, R"({"Inter_time": 99})", 0.6}},
  };
  for (const Case& c : cases) {
    std::atomic<int> requests{0};
    httptest::TestServer server([&](const httptest::Request&) {
      // Counted from 1 on the server's threads, hence the atomic; requests 1 and 2 get the bad
      // answer.
      int n = ++requests;
      return n <= 2 ? c.bad : httptest::Answer{200, R"({"Inter_time": 20})"};
    });
    RemoteRun run(server.Address("/"), 0.3);
    ASSERT_TRUE(run.Until([&] { return run.manager().failedFetches() == 1; })) << c.name;
    EXPECT_EQ(Constant::blockInterTime, 45) << c.name;
    EXPECT_EQ(run.LogCount("Fetch failed for unknown reason"), 1) << c.name;
    EXPECT_EQ(run.LogCount("Fetch encountered an error."), 1) << c.name;
    EXPECT_EQ(run.LogCount("Fetch completed successfully!"), 0) << c.name;
    // 1.8 s of the 2 s have passed, so the server must still have seen one request only.
    run.EngineSeconds(1.8);
    EXPECT_EQ(requests.load(), 1) << c.name << ": the first retry waits 2 s";
    ASSERT_TRUE(run.Until([&] { return run.manager().failedFetches() == 2; })) << c.name;
    // The same check for the second wait, at 3.8 s of 4 s; the remaining 0.2 s fall within the
    // next Until.
    run.EngineSeconds(3.8);
    EXPECT_EQ(requests.load(), 2) << c.name << ": the second retry waits 4 s";
    ASSERT_TRUE(run.Until([&] { return Constant::blockInterTime == 20; })) << c.name;
    // A success sets the count of failures back to 0, so a later failure would start again from
    // the shortest delay.
    EXPECT_EQ(run.manager().failedFetches(), 0) << c.name;
    EXPECT_EQ(run.LogCount("Fetch encountered an error."), 2) << c.name;
    EXPECT_EQ(run.LogCount("Fetch completed successfully!"), 1) << c.name;
  }
}

// Both bodies with content hold a valid interval of 10, so an interval still at 45 shows that a
// dropped answer is dropped whole and no part of it is read.
TEST(RemoteConfigTest, OversizedEndlessOrTricklingAnswersAreDroppedWithinTheDeadline) {
  struct Case {
    const char* name;
    httptest::Answer bad;
    const char* logged;
  };
  // 200 * 1024 is 204800 bytes, about three times the limit of 65536 named in the message.
  const std::string padding(200 * 1024, 'x');
  // The trickled body has 18 bytes sent 0.1 s apart, about 1.8 s in all. No single pause reaches
  // the timeout of 0.3 s, so the case passes only if the limit covers the whole answer and not the
  // gap between two bytes.
  const Case cases[] = {
      {"huge body",
       {200, R"({"Inter_time": 10, "pad": ")" + padding + "\"}"},
       "larger than 65536 bytes; dropped"},
      {"endless body", {200, "", 0, 0, true}, "larger than 65536 bytes; dropped"},
      {"a byte at a time",
       {200, R"({"Inter_time": 10})", 0, 0.1},
       "no complete answer within 0.3 s"},
  };
  for (const Case& c : cases) {
    httptest::TestServer server([&](const httptest::Request&) { return c.bad; });
    RemoteRun run(server.Address("/"), 0.3);
    ASSERT_TRUE(run.Until([&] { return run.manager().failedFetches() == 1; })) << c.name;
    EXPECT_TRUE(run.Logged(c.logged)) << c.name;
    EXPECT_EQ(Constant::blockInterTime, 45) << c.name;
  }
}

// The handler holds its answer until the client has been destroyed. Were closing to wait for the
// fetch, the handler would give up after 8 s with released still false, and heldUntilReleased
// would stay false.
TEST(RemoteConfigTest, ClosingTheClientDoesNotWaitForAFetchInFlight) {
  std::atomic<bool> released{false};
  std::atomic<int> requests{0};
  std::atomic<bool> heldUntilReleased{false};
  httptest::TestServer server([&](const httptest::Request&) {
    ++requests;
    // The limit keeps a client that does wait from hanging the test for good. It is shorter than
    // the client's timeout of 30 s, so that timeout cannot end the fetch first and hide the wait.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!released && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    heldUntilReleased = released.load();
    return httptest::Answer{200, R"({"Inter_time": 10})"};
  });
  {
    RemoteRun run(server.Address("/"), 30);
    // One request at the server means that the fetch is in flight when the run is destroyed at the
    // end of this block.
    ASSERT_TRUE(run.Until([&] { return requests == 1; }));
  }
  released = true;
  // Stopping waits for the handler to finish, so heldUntilReleased has its final value when it is
  // read below.
  server.Stop();
  EXPECT_TRUE(heldUntilReleased) << "the client was gone while the server still held the answer";
  // The run's destructor has already put back 45, so this catches a late answer written after the
  // client was closed.
  EXPECT_EQ(Constant::blockInterTime, 45);
}

// Runs the real game in place of RemoteRun, so each case clears the log and sets the interval
// itself. The field errors is the number of bad answers before the good one, and the server must
// see exactly one request more than that.
TEST(RemoteConfigTest, AnHttpAnswerThatComesAfterTheFirstLevelLoadedIsApplied) {
  struct Case {
    const char* name;
    std::vector<httptest::Answer> answers;
    int errors;
  };
  const Case cases[] = {
      {"good answer", {{200, R"({"Inter_time": 10})"}}, 0},
      {"server error, then a good answer", {{500, "down"}, {200, R"({"Inter_time": 10})"}}, 1},
  };
  for (const Case& c : cases) {
    std::atomic<bool> levelLoaded{false};
    std::atomic<int> requests{0};
    httptest::TestServer server([&](const httptest::Request&) {
      // The count before the increment is the index of the answer; requests past the end of the
      // list get the last answer again.
      std::size_t n = static_cast<std::size_t>(requests++);
      auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      // No answer leaves before the first level is up, which fixes the order under test. The limit
      // of 10 s lets the server shut down even if the level never loads and the flag stays false.
      while (!levelLoaded && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return c.answers[std::min(n, c.answers.size() - 1)];
    });
    leveltest::LevelContent content;
    engine::Log::Clear();
    Constant::blockInterTime = 45;
    leveltest::LevelRun game(content);
    // The settings are those of the level content with only the source replaced. They are made
    // current before StartGame, so that the game starts with the test server's address.
    engine::ServicesConfig config =
        engine::ServicesConfig::Load(content.root() / "config" / "services.json");
    config.remoteConfigSource = server.Address("/config");
    engine::ServicesConfig::SetCurrent(config);
    game.StartGame();
    game.Settle();
    ASSERT_EQ(game.ActiveScene(), "One_000") << c.name;
    levelLoaded = true;
    // The case with an error includes the retry delay of 2 s, so the limit has to stay well above
    // that.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Constant::blockInterTime != 10 && std::chrono::steady_clock::now() < end) {
      game.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Constant::blockInterTime, 10) << c.name;
    EXPECT_EQ(requests.load(), c.errors + 1) << c.name;
    auto count = [](const std::string& text) {
      int n = 0;
      for (const auto& line : engine::Log::Lines()) n += line.text == text;
      return n;
    };
    EXPECT_EQ(count("Fetch encountered an error."), c.errors) << c.name;
    EXPECT_EQ(count("Fetch completed successfully!"), 1) << c.name;
    EXPECT_EQ(count("time: 10"), 1) << c.name;
    // There is no RemoteRun destructor here to restore the interval for the tests that follow.
    Constant::blockInterTime = 45;
  }
}

TEST(RemoteConfigTest, NoServerKeepsTheIntervalAndKeepsFetching) {
  RemoteRun run(httptest::UnreachableAddress(), 0.3);
  // Three failures need the waits of 2 s and 4 s between them. One failure is enough to go on from
  // here, since the 15 engine seconds that follow cover both waits.
  ASSERT_TRUE(run.Until([&] { return run.manager().failedFetches() == 3; }, 10) ||
              run.manager().failedFetches() >= 1);
  run.EngineSeconds(15);
  ASSERT_TRUE(run.Until([&] { return run.manager().failedFetches() >= 3; }));
  EXPECT_EQ(Constant::blockInterTime, 45);
  EXPECT_GE(run.LogCount("Fetching data..."), 3);
  EXPECT_GE(run.LogCount("Fetch failed for unknown reason"), 3);
}

// Status 429 is still a failed fetch, but it is logged as throttling in place of the unknown
// reason.
TEST(RemoteConfigTest, ThrottlingIsLoggedWithItsEndTime) {
  httptest::TestServer server([](const httptest::Request&) { return httptest::Answer{429, ""}; });
  RemoteRun run(server.Address("/"));
  ASSERT_TRUE(run.Until([&] { return run.manager().failedFetches() == 1; }));
  EXPECT_TRUE(run.Logged("Fetch throttled until "));
  EXPECT_EQ(run.LogCount("Fetch failed for unknown reason"), 0);
}

TEST(RemoteConfigTest, RetryDelayGrowsToSixtyFourSeconds) {
  // The delay is 2 to the power of the failures, held at 64: 3 failures give 8 s, 6 give 64 s, and
  // 9 give 64 s where the power alone would be 512.
  const std::pair<int, float> table[] = {{1, 2}, {2, 4}, {3, 8}, {6, 64}, {9, 64}};
  for (auto [failures, seconds] : table)
    EXPECT_EQ(FirebaseRemoteConfigManager::RetryDelay(failures), seconds) << failures;
}

// Follows a served value through to its use: the ad manager must block for the 30 s from the file
// and not for the default.
TEST(RemoteConfigTest, AServedIntervalMakesTheNextInterstitialBlockThatLong) {
  adtest::AdRun ads;
  store_test::TempDir dir;
  std::ofstream(dir.path() / "remote.json") << R"({"Inter_time": 30})";
  ads.runtime().SetService<engine::RemoteConfigService>(
      std::make_shared<engine::RemoteConfigClient>("file:" +
                                                   (dir.path() / "remote.json").string()));
  engine::World::Current().CreateObject("Remote").AddComponent<FirebaseRemoteConfigManager>();
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Constant::blockInterTime != 30 && std::chrono::steady_clock::now() < end) ads.Frames(1);
  ASSERT_EQ(Constant::blockInterTime, 30);
  ads.Seconds(0.6);
  ads.ads().ShowInterstitial();
  ASSERT_TRUE(ads.ads().isBlockInter);
  // At 29.8 s the block still holds, and 0.3 s later, at 30.1 s, it is over. The two checks
  // enclose 30 s closely enough to rule out the default of 45.
  ads.Seconds(29.8);
  EXPECT_TRUE(ads.ads().isBlockInter);
  ads.Seconds(0.3);
  EXPECT_FALSE(ads.ads().isBlockInter);
}

}  // namespace
}  // namespace remotetest
