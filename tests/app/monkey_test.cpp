// The monkey: random play of the real game that replays as a script, and the checks that
// make it find faults (an error in the log, no way back to play, a save file that does not
// hold what the dump said).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "app/monkey/live_targets.h"
#include "app/monkey/monkey_run.h"
#include "app/monkey/monkey_watch.h"
#include "app/monkey/store_agreement.h"
#include "app/runner/headless_runner.h"
#include "app/runner/step_line.h"
#include "engine/log.h"
#include "engine/store/key_value_store.h"
#include "tests/levels/level_scenario.h"
#include "tests/param_name.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

using engine::Json;

// Tests random play from the inside and the outside: PlayMonkey called directly, the watch and the
// store comparison on their own, and the monkey command run through a shell. A fault is of use
// only if it can be replayed, so several tests close that loop: a seed fixes the script, a
// recorded line reads back as the same step, and the script with its seed brings the headless
// runner to the same store. The checks that find faults are given log lines, empty views and
// altered dumps made by hand.
TEST(MonkeyTest, ARunGoesThroughLevelsAndItsScriptReplaysTheSameGame) {
  engine::Log::SetEcho(false);
  MonkeyOptions o;
  o.contentDir = PIECEWISE_CONTENT_DIR;
  o.seed = 5;
  o.events = 400;
  MonkeyResult played = PlayMonkey(o);
  ASSERT_TRUE(played.ok()) << "step " << played.failedLine << ": " << played.failure;
  EXPECT_EQ(played.events, 400);
  // One script line for each event, which is what lets a step number in a fault point at a line of
  // the script.
  ASSERT_EQ(played.script.size(), 400u);
  EXPECT_GT(played.scenes.size(), 3u) << "the monkey stayed on too few levels";
  EXPECT_TRUE(played.store.contains("LevelChapter01")) << played.store.dump();

  HeadlessOptions replay;
  replay.contentDir = PIECEWISE_CONTENT_DIR;
  // The script records the steps and not the seed, so the replay has to be given the same one.
  replay.seed = o.seed;
  replay.scriptLines = played.script;
  HeadlessRunner runner(std::move(replay));
  ASSERT_TRUE(runner.Run().ok());
  // Catches a replay that drifts in time even when it happens to end with the same store.
  EXPECT_EQ(runner.framesRun(), played.frames);
  EXPECT_EQ(runner.Dump()["store"], played.store);
}

TEST(MonkeyTest, TheSameSeedMakesTheSameStepsAndAnotherSeedOthers) {
  engine::Log::SetEcho(false);
  MonkeyOptions o;
  o.contentDir = PIECEWISE_CONTENT_DIR;
  o.events = 60;
  o.seed = 11;
  // Both runs happen in one process, so anything the first game left behind that changes the
  // second one's steps would show here too.
  const MonkeyResult first = PlayMonkey(o), again = PlayMonkey(o);
  o.seed = 12;
  const MonkeyResult other = PlayMonkey(o);
  EXPECT_EQ(first.script, again.script);
  EXPECT_NE(first.script, other.script);
}

// Steps read back from the lines the monkey records them as.
class StepLineTest : public ::testing::TestWithParam<StepAction> {};

TEST_P(StepLineTest, ReadsBackAsTheSameStep) {
  const std::string line = StepLine(GetParam());
  LineParse parsed = ParseScriptLine(line);
  ASSERT_EQ(parsed.error, "") << line;
  // An empty error does not prove there is a step, so this is checked before the optional is
  // dereferenced below.
  ASSERT_TRUE(parsed.action) << line;
  EXPECT_EQ(*parsed.action, GetParam()) << line;
}

// Values such as 3.1f and -0.07f have no exact binary form, so the written line needs enough
// digits to read back as the same float. A KeyStep holds either a named key with 0, or no key and
// a character such as 'g'.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepLineTest,
    ::testing::Values(StepAction(FramesStep{7}), StepAction(SecondsStep{0.25}),
                      StepAction(PointerStep{PointerStep::Kind::Down, {-1.25f, 3.1f}}),
                      StepAction(PointerStep{PointerStep::Kind::Move, {0.3f, -0.07f}}),
                      StepAction(PointerStep{PointerStep::Kind::Up, {2, 4}}),
                      StepAction(ClickStep{"DontDestroyOnLoad/pfb_Home/Chapter1#2"}),
                      StepAction(DragStep{{0.01f, -4.99f}, {2.5f, 1.75f}, 9}),
                      StepAction(KeyStep{engine::Key::Escape, 0}),
                      StepAction(KeyStep{engine::Key::F11, 0}),
                      StepAction(KeyStep{std::nullopt, 'g'}),
                      StepAction(UntilStep{"start_game", 600}), StepAction(UntilStep{"win", 90}),
                      StepAction(DumpStep{"out/a.json"}), StepAction(ScreenshotStep{"b.png"})),
    [](const auto& info) { return testnames::CaseName(info.index, StepLine(info.param)); });

// The watch over a booted game.
class MonkeyWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    HeadlessOptions o;
    o.contentDir = PIECEWISE_CONTENT_DIR;
    // Held by pointer because the runner is built here, from options that are not known when the
    // fixture is constructed.
    runner = std::make_unique<HeadlessRunner>(std::move(o));
    ASSERT_TRUE(runner->Boot().ok());
    ASSERT_TRUE(runner->Play(FramesStep{3}).ok());
    // Settles whatever was logged while booting, so a test starts from a game without a fault. It
    // also gives the watch a first look at the controls, from which the stuck test counts.
    ASSERT_EQ(Check(), "");
  }
  // The watch after a step, over the game as it is.
  std::string Check() {
    // Built anew for each check, so the watch sees the game as it is now and not as it was at an
    // earlier step.
    LiveTargets live;
    return watch.Check(live, runner->framesRun());
  }
  std::unique_ptr<HeadlessRunner> runner;
  // The number of frames the player may go without a control to press.
  MonkeyWatch watch{600};
};

TEST_F(MonkeyWatchTest, AnErrorLineIsAFaultButTheDesignedDiagnosticsAreNot) {
  // The level alone does not decide: these two lines are logged as errors and still pass, so the
  // watch must go by their text as well.
  engine::Log::Error("time: 45");
  engine::Log::Error("Load ad: BANNER");
  engine::Log::Warning("a warning is no fault");
  EXPECT_EQ(Check(), "");
  engine::Log::Error("Scene Row_03: no such template");
  EXPECT_EQ(Check(), "the game logged an error: Scene Row_03: no such template");
  EXPECT_EQ(Check(), "") << "each line counts once";
}

TEST_F(MonkeyWatchTest, NothingToPressForTooLongIsStuck) {
  // Two views of the same game: live holds its present controls, nothing holds none, which saves
  // having to bring the game into a dead end.
  LiveTargets live, nothing = LiveTargets::Nothing();
  ASSERT_FALSE(live.controls().empty()) << "the first level shows its buttons";
  // Frame numbers are simply passed in, so the long wait below is tested without playing any
  // frames.
  const int now = runner->framesRun();
  // The controls were last seen in SetUp, at frame now. A wait of exactly 600 is still allowed,
  // and 601 is the first that counts as stuck.
  EXPECT_EQ(watch.Check(nothing, now + 600), "") << "a popup may keep the player a while";
  EXPECT_NE(watch.Check(nothing, now + 601).find("stuck: nothing could be pressed for 601"),
            std::string::npos);
  EXPECT_EQ(watch.Check(live, now + 602), "") << "a control to press is a way back";
}

// The save file against the dump's store section.
struct StoreCase {
  const char* name;
  Json dumped;
  std::string expected;  // part of the message; empty: they agree
};

class StoreAgreementTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreAgreementTest, ComparesEveryKeyAndValue) {
  store_test::TempDir profile;
  {
    // The inner scope closes the store before the comparison opens the same save file.
    engine::KeyValueStore store(profile.path());
    store.SetInt("LevelChapter01", 4);
    store.SetFloat("SoundState", 0.5);
    // The dump shows the profile folder as <profile>, while the file holds its real path, which
    // differs from run to run. The comparison has to treat the two as equal.
    store.SetString("Where", (profile.path() / "analytics.jsonl").string());
  }
  const std::string said = StoreDisagreement(GetParam().dumped, profile.path());
  if (GetParam().expected.empty())
    EXPECT_EQ(said, "");
  else
    EXPECT_NE(said.find(GetParam().expected), std::string::npos) << said;
}

// Matches what the test body writes into the store. The failing cases each depart from it by one
// entry: a changed value, an added key or a missing key.
const Json kAgreed = {
    {"LevelChapter01", 4}, {"SoundState", 0.5}, {"Where", "<profile>/analytics.jsonl"}};

// A lost key and an extra key are separate cases because walking the keys of one side alone would
// miss those found just on the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreAgreementTest,
    ::testing::Values(StoreCase{"same", kAgreed, ""},
                      StoreCase{"other_value",
                                Json{{"LevelChapter01", 5},
                                     {"SoundState", 0.5},
                                     {"Where", "<profile>/analytics.jsonl"}},
                                "\"LevelChapter01\" is 4 in the save file but 5 in the dump"},
                      StoreCase{"key_lost",
                                Json{{"LevelChapter01", 4},
                                     {"SoundState", 0.5},
                                     {"Where", "<profile>/analytics.jsonl"},
                                     {"HintNum", 3}},
                                "the dump had \"HintNum\" but the save file has not"},
                      StoreCase{"key_extra", Json{{"LevelChapter01", 4}, {"SoundState", 0.5}},
                                "the save file has \"Where\", which the dump had not"}),
    [](const auto& info) { return std::string(info.param.name); });

// The command from the outside: what it prints and writes, and its exit codes.
struct CommandRun {
  // Also the value RunProgram gives when the program did not exit by itself, for example when a
  // signal ended it, so it cannot be taken for one of the real exit codes.
  int exitCode = -1;
  std::string out;
};

CommandRun RunProgram(const std::string& args, const std::filesystem::path& dir) {
  const std::filesystem::path out = dir / "out.txt";
  // Changes into the folder first, so that relative names in the arguments, such as steps.jsonl,
  // are written and found there. Both output streams go to one file, since messages may come on
  // either.
  const std::string command =
      "cd '" + dir.string() + "' && '" PIECEWISE_BIN "' " + args + " >'" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

TEST(MonkeyCommandTest, PlaysRecordsAndSaysHowToReplay) {
  store_test::TempDir dir;
  const CommandRun run = RunProgram("monkey --seed 4 --events 30 --record steps.jsonl", dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("monkey: seed 4: 30 events"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("monkey: seed 4: no fault found"), std::string::npos) << run.out;
  std::ifstream steps(dir.path() / "steps.jsonl");
  int lines = 0;
  for (std::string line; std::getline(steps, line); ++lines)
    EXPECT_EQ(ParseScriptLine(line).error, "") << line;
  EXPECT_EQ(lines, 30);
  // Runs in the same folder with the same seed, which is how the recorded file is found and the
  // same game is played.
  const CommandRun replay = RunProgram("run --headless --seed 4 --script steps.jsonl", dir.path());
  EXPECT_EQ(replay.exitCode, 0) << replay.out;

  const CommandRun help = RunProgram("monkey --help", dir.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("piecewise run --headless --seed N --script FILE"), std::string::npos);
}

TEST(MonkeyCommandTest, AFaultIsNamedWithTheStepAndTheReplay) {
  leveltest::LevelContent content;
  // The unfinished array makes the game refuse its chapter plan. The stream is a temporary, so the
  // file is flushed and closed by the end of the statement, before the program starts.
  std::ofstream(content.root() / "levels" / "chapters.json") << "[1, 2";
  store_test::TempDir dir;
  const CommandRun run = RunProgram("monkey --seed 4 --events 50 --record steps.jsonl --content '" +
                                        content.root().string() + "'",
                                    dir.path());
  // The command's exit codes are kept apart: 0 when no fault was found, 2 for a wrong command
  // line, 3 for a fault.
  EXPECT_EQ(run.exitCode, 3) << run.out;
  // The fault is reported at step 1 although 50 events were asked for: the error is in the log by
  // the first check, and play stops there.
  EXPECT_NE(run.out.find("monkey: seed 4: FAULT at step 1: the game logged an error: "
                         "LevelManager: the chapter plan is refused"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("replay: piecewise run --headless --seed 4 --script steps.jsonl"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "steps.jsonl")) << "a fault keeps its script";
}

TEST(MonkeyCommandTest, AWrongCommandLineSaysWhatIsWrong) {
  store_test::TempDir dir;
  // A zero count, a negative seed, an unknown option and an option without its value. Each has to
  // be refused with the command's own prefix on the message.
  for (const char* args :
       {"monkey --events 0", "monkey --seed -1", "monkey --jump", "monkey --record"}) {
    const CommandRun run = RunProgram(args, dir.path());
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.out.find("piecewise monkey: "), std::string::npos) << args << ": " << run.out;
  }
}

}  // namespace
}  // namespace piecewise
