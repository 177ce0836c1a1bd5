// The real game, killed with SIGKILL at random moments while a script plays it and started
// again on the same profile each time, keeps every level the script had got through: the
// save file holds at least what the last dump before the kill said, at most one Skip more,
// and it always opens cleanly.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/scene/field_codec.h"
#include "engine/store/key_value_store.h"
#include "tests/store/store_test_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 55;
constexpr int kSkipsPerLaunch = 400;
constexpr const char* kScreens = "DontDestroyOnLoad/";

// The level the store says chapter 1 is at, and the farthest it has been.
struct Progress {
  std::int64_t level = 0, highest = 0;
};

Progress FromStore(const fs::path& profile) {
  engine::KeyValueStore store(profile);
  EXPECT_EQ(store.OpenProblem(), "");
  return {store.GetInt("LevelChapter01"), store.GetInt("HightestLevelChapter1")};
}

// One launch's script: past the first launch's advice, home, the hidden cheat for skips,
// chapter 1, then Skip after Skip, as fast as Skip takes them, with a dump after each.
fs::path WriteScript(const fs::path& dir, int launch) {
  const fs::path file = dir / ("launch-" + std::to_string(launch) + ".jsonl");
  std::ofstream out(file);
  const std::string s = kScreens;
  out << R"({"until": "start_game"})"
      << "\n"
      << R"({"click": ")" << s << R"(pfb_Gameplay/Dialog/Box/Ok"})"
      << "\n"
      << R"({"click": ")" << s << R"(pfb_Gameplay/TopBar/Home"})"
      << "\n";
  for (int i = 0; i < 5; ++i)
    out << R"({"click": ")" << s << R"(pfb_Home/Cheat"})"
        << "\n";
  out << R"({"click": ")" << s << R"(pfb_Home/Chapter1"})"
      << "\n"
      << R"({"frames": 3})"
      << "\n";
  for (int i = 0; i < kSkipsPerLaunch; ++i) {
    out << R"({"click": ")" << s << R"(pfb_Gameplay/BottomBar/Skip"})"
        << "\n"
        << R"({"frames": 2})"
        << "\n"
        << R"({"dump": ")"
        << (dir / ("dump-" + std::to_string(launch) + "-" + std::to_string(i) + ".json")).string()
        << R"("})"
        << "\n"
        // A level that a skip brought takes the next skip only after a moment (a double
        // tap skips once).
        << R"({"seconds": 0.4})"
        << "\n";
  }
  return file;
}

pid_t StartGame(const fs::path& profile, const fs::path& script, std::uint64_t seed) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {PIECEWISE_BIN, "run",    "--headless",
                                   "--profile",   profile,  "--script",
                                   script,        "--seed", std::to_string(seed)};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  if (posix_spawn(&child, PIECEWISE_BIN, &files, nullptr, argv.data(), environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&files);
  return child;
}

// The store of the launch's last dump that was written whole; none before the first.
std::optional<Progress> LastDumped(const fs::path& dir, int launch) {
  std::optional<Progress> last;
  for (int i = 0; i < kSkipsPerLaunch; ++i) {
    std::ifstream in(dir / ("dump-" + std::to_string(launch) + "-" + std::to_string(i) + ".json"));
    if (!in) break;
    engine::Json dump = engine::Json::parse(in, nullptr, false);
    if (dump.is_discarded()) break;  // the one the kill cut short
    const engine::Json& store = dump["store"];
    last = Progress{store.value("LevelChapter01", std::int64_t{0}),
                    store.value("HightestLevelChapter1", std::int64_t{0})};
  }
  return last;
}

bool DumpStarted(const fs::path& dir, int launch) {
  return fs::exists(dir / ("dump-" + std::to_string(launch) + "-0.json"));
}

TEST(GameKillTest, KilledAtRandomTheGameKeepsEveryLevelItsScriptCompleted) {
  engine::Log::SetEcho(false);
  store_test::TempDir profile, work;
  std::mt19937 random(std::random_device{}());
  const auto start = Clock::now();
  Progress kept;  // what the save file held after the previous kill
  int kills = 0, checked = 0;
  for (int launch = 0; kills < kKills; ++launch) {
    const fs::path script = WriteScript(work.path(), launch);
    const pid_t child = StartGame(profile.path(), script, launch + 1);
    ASSERT_GT(child, 0) << "could not start " << PIECEWISE_BIN;
    // Most kills come while the Skips go on; every fifth at any moment from the start,
    // which may be while the game boots or opens its store.
    if (launch % 5 != 4) {
      const auto giveUp = Clock::now() + std::chrono::seconds(10);
      while (!DumpStarted(work.path(), launch) && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 150'000));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "launch " << launch << " ended by itself with code "
                                     << WEXITSTATUS(status) << " before the kill";
    ++kills;

    const Progress now = FromStore(profile.path());
    EXPECT_GE(now.level, kept.level) << "launch " << launch << " lost levels of earlier launches";
    if (std::optional<Progress> dumped = LastDumped(work.path(), launch)) {
      ++checked;
      EXPECT_GE(now.level, dumped->level) << "launch " << launch << " lost a completed Skip";
      EXPECT_LE(now.level, dumped->level + 1) << "launch " << launch << " kept Skips it never made";
      EXPECT_GE(now.highest, dumped->highest) << "launch " << launch;
    }
    EXPECT_TRUE(store_test::FilesStartingWith(profile.path(), "save.db.corrupt").empty())
        << "launch " << launch << " left a save file that had to be put aside";
    kept = now;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(checked, kKills / 2) << "too few kills came after a completed Skip";
  EXPECT_GT(kept.level, 0) << "no Skip ever reached the save file";
  RecordProperty("kills", kills);
  RecordProperty("seconds", std::to_string(seconds));
  std::printf("%d kills in %.1f s, %d after completed Skips, chapter 1 at level %lld\n", kills,
              seconds, checked, static_cast<long long>(kept.level));
}

}  // namespace
