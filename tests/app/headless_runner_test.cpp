// The headless runner: steps reach the game through the pointer, in their own frames; the
// run's errors; the profile folder; closing frames.

#include "app/runner/headless_runner.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "tests/app/app_test_support.h"
#include "tests/param_name.h"

namespace piecewise {
namespace {

using apptest::FindField;
using apptest::ScreenOf;
using engine::Json;
using engine::Vec2;

// Plays short scripts through HeadlessRunner and reads the outcome from its JSON dump, its status
// and its counters. Most tests take their options from ProbeRun, whose scene holds an InputProbe
// that records the pointer input it receives; the dump then shows those records as fields. Scripts
// give points in the scene, while the probe records screen positions, so expected points pass
// through ScreenOf and then into the dump's array form. Other tests change an option or two on top
// of ProbeRun, such as the scene, the profile folder or the dump path, before the runner is built.
Json V(Vec2 v) {
  return Json::array({v.x, v.y});
}

// RunProbe plays a script to its end and hands back the dump, and Probe picks one recorded field
// out of it. GoogleTest builds a new fixture for each test, so scenes added by one test are not
// there for the next.
class HeadlessRunnerTest : public ::testing::Test {
 protected:
  // Runs the probe scene with the script; the dump of its end.
  Json RunProbe(std::vector<std::string> lines) {
    HeadlessRunner runner(apptest::ProbeRun(content, std::move(lines)));
    RunStatus status = runner.Run();
    // EXPECT and not ASSERT, because the fatal macros can't be used in a function that returns a
    // value. The dump is still returned after a failed run.
    EXPECT_TRUE(status.ok()) << status.message;
    return runner.Dump();
  }
  Json Probe(const Json& dump, const std::string& field) {
    const Json* f = FindField(dump, "Probe/Probe", "InputProbe", field);
    // A field that is not in the dump becomes a null Json, so the comparison in the test fails
    // with a readable message and no null pointer is followed.
    return f ? *f : Json();
  }

  // Outlives the runners, which are locals of the test bodies, so the content folder is there for
  // as long as they run.
  apptest::TestContent content;
};

TEST_F(HeadlessRunnerTest, PointerStepsArePlacedByTheMainCameraAndTakeAFrameEach) {
  Json dump = RunProbe({R"({"down": [1, 2]})", R"({"move": [-1, 0.5]})", R"({"up": [0, -1]})"});
  EXPECT_EQ(dump["frame"], 3);
  EXPECT_EQ(Probe(dump, "frames"), 3);
  EXPECT_EQ(Probe(dump, "downs"), 1);
  EXPECT_EQ(Probe(dump, "ups"), 1);
  EXPECT_EQ(Probe(dump, "lastDown"), V(ScreenOf({1, 2})));
  // The trail holds the press and the move. The release is not added to it and shows up in lastUp
  // alone.
  EXPECT_EQ(Probe(dump, "trail"), Json::array({V(ScreenOf({1, 2})), V(ScreenOf({-1, 0.5f}))}));
  EXPECT_EQ(Probe(dump, "lastUp"), V(ScreenOf({0, -1})));
}

TEST_F(HeadlessRunnerTest, AClickPressesOnTheObjectAndReleasesOnTheNextFrame) {
  Json dump = RunProbe({R"({"click": "Probe/Target"})"});
  // Press and release cannot share a frame, so one click step costs two.
  EXPECT_EQ(dump["frame"], 2);
  // The script names the object and no point; the runner works out where to press. The single
  // entry shows that no move comes between press and release.
  EXPECT_EQ(Probe(dump, "trail"), Json::array({V(ScreenOf({1, 2}))}));
  EXPECT_EQ(Probe(dump, "lastDown"), V(ScreenOf({1, 2})));
  EXPECT_EQ(Probe(dump, "lastUp"), V(ScreenOf({1, 2})));
}

TEST_F(HeadlessRunnerTest, ADragPressesMovesInEvenStepsAndReleasesAtTheEnd) {
  Json dump = RunProbe({R"({"drag": {"from": [0, 0], "to": [2, -1], "frames": 4}})"});
  EXPECT_EQ(dump["frame"], 6);  // press, four moves, release
  Json trail = Json::array({V(ScreenOf({0, 0}))});
  // Move i lies i/4 of the way from (0, 0) to (2, -1): the first at (0.5, -0.25), the fourth at
  // (2, -1). The last move already reaches the end, so the release happens there without a jump.
  for (int i = 1; i <= 4; ++i) trail.push_back(V(ScreenOf({0.5f * i, -0.25f * i})));
  EXPECT_EQ(Probe(dump, "trail"), trail);
  EXPECT_EQ(Probe(dump, "downs"), 1);
  EXPECT_EQ(Probe(dump, "lastUp"), V(ScreenOf({2, -1})));
}

TEST_F(HeadlessRunnerTest, WaitsCountFramesAndObservingStepsTakeNone) {
  struct Case {
    std::vector<std::string> lines;
    int frames;
  };
  const std::string dumpFile = content.File("mid.json").string();
  // Seconds become frames at 60 a second: 0.5 gives 30. A wait of 0.01 would be 0.6 of a frame and
  // takes one whole frame, while 0 takes none. The last case adds a dump step, and the count stays
  // at 2.
  for (const Case& c :
       std::vector<Case>{{{R"({"frames": 7})"}, 7},
                         {{R"({"seconds": 0.5})"}, 30},
                         {{R"({"seconds": 0.01})"}, 1},
                         {{R"({"seconds": 0})"}, 0},
                         {{R"({"frames": 2})", R"({"dump": ")" + dumpFile + R"("})"}, 2}}) {
    Json dump = RunProbe(c.lines);
    EXPECT_EQ(dump["frame"], c.frames) << c.lines.front();
  }
  // The file was written in the middle of the script, so it also shows that the two frames before
  // the dump step had already run.
  EXPECT_EQ(Json::parse(apptest::ReadText(dumpFile))["frame"], 2);
}

TEST(HeadlessGameRun, UntilWaitsForTheGamesEventAndAKeyTakesOneFrame) {
  HeadlessOptions o;
  o.contentDir = PIECEWISE_CONTENT_DIR;
  // The until step has no frame count of its own here, so its length is whatever the game needs to
  // raise the event.
  o.scriptLines = std::vector<std::string>{R"({"until": "start_game"})", R"({"key": "Escape"})"};
  HeadlessRunner runner(o);
  RunStatus status = runner.Run();
  ASSERT_TRUE(status.ok()) << status.message;
  // Takes off the one frame of the key step, which leaves the frames spent waiting: 5 frames in
  // all would mean a wait of 4.
  const int toStart = runner.framesRun() - 1;
  EXPECT_GT(toStart, 0);
  EXPECT_LT(toStart, 10) << "the first level is playable within a few frames";
  EXPECT_EQ(runner.Dump()["scenes"]["active"], "Level_01");
}

TEST_F(HeadlessRunnerTest, StepsCanBePlayedOneAtATime) {
  HeadlessRunner runner(
      apptest::ProbeRun(content, {R"({"frames": 2})", "# pause", R"({"down": [0, 0]})"}));
  ASSERT_TRUE(runner.Boot().ok());
  // Three lines but two steps, as the line that starts with # is a comment.
  EXPECT_EQ(runner.script().steps.size(), 2u);
  // Step() plays a whole script step, not one frame: this call runs both frames of the first step,
  // and the next call adds one for the press, which makes 3.
  EXPECT_TRUE(runner.Step().ok());
  EXPECT_EQ(engine::Time::frameCount(), 2);
  EXPECT_FALSE(runner.finished());
  EXPECT_TRUE(runner.Step().ok());
  EXPECT_TRUE(runner.finished());
  EXPECT_EQ(runner.stepsPlayed(), 2u);
  EXPECT_EQ(runner.framesRun(), 3);
  EXPECT_TRUE(runner.Step().ok());  // nothing left: nothing happens
  EXPECT_EQ(runner.framesRun(), 3);
}

TEST_F(HeadlessRunnerTest, ClosingFramesFollowTheScriptOrStandAlone) {
  struct Case {
    std::optional<std::vector<std::string>> lines;
    std::optional<int> frames;
    int expected;
  };
  // With neither script nor count, one frame is run. A count alone runs that many, a script alone
  // adds nothing after itself, and both together add up: 2 + 3 = 5. Zero is a valid count, and
  // with an empty script it leaves the game at frame 0.
  for (const Case& c :
       std::vector<Case>{{std::nullopt, std::nullopt, 1},
                         {std::nullopt, 5, 5},
                         {std::vector<std::string>{R"({"frames": 2})"}, std::nullopt, 2},
                         {std::vector<std::string>{R"({"frames": 2})"}, 3, 5},
                         {std::vector<std::string>{}, 0, 0}}) {
    HeadlessOptions o = apptest::ProbeRun(content, {});
    // Replaces the empty list given to ProbeRun, since a missing script (nullopt) is a different
    // case from a script with no lines.
    o.scriptLines = c.lines;
    o.frames = c.frames;
    HeadlessRunner runner(o);
    ASSERT_TRUE(runner.Run().ok());
    EXPECT_EQ(runner.Dump()["frame"], c.expected);
  }
}

TEST_F(HeadlessRunnerTest, AQuitRequestEndsTheRunEarly) {
  content.AddScene("Quitter", R"({"objects": [{"name": "P", "components": [
      {"type": "InputProbe", "fields": {"quitAtFrame": 3}}]}]})");
  // Two long steps, so that the stop at frame 3 shows both effects of a quit: the first step is
  // cut short and the second adds no frames.
  HeadlessOptions o = apptest::ProbeRun(content, {R"({"frames": 100})", R"({"frames": 100})"});
  o.scene = "Quitter";
  HeadlessRunner runner(o);
  ASSERT_TRUE(runner.Run().ok());
  EXPECT_EQ(runner.Dump()["frame"], 3);
  // A run ended by a quit counts as finished, although most of its 200 scripted frames were not
  // run. A loop that calls Step() until finished() therefore ends.
  EXPECT_TRUE(runner.finished());
}

// A script that must fail, with the status it must fail with. GoogleTest finds PrintTo through the
// argument's type and prints the message in place of the object's raw bytes.
struct StepFailure {
  friend void PrintTo(const StepFailure& c, std::ostream* os) { *os << c.message; }
  std::vector<std::string> lines;
  int exitCode;
  std::string message;  // expected start of the message
};

// Takes the parameter through WithParamInterface because the base fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class StepFailureTest : public HeadlessRunnerTest,
                        public ::testing::WithParamInterface<StepFailure> {};

TEST_P(StepFailureTest, StopsTheRunNamingTheLine) {
  HeadlessRunner runner(apptest::ProbeRun(content, GetParam().lines));
  RunStatus status = runner.Run();
  EXPECT_EQ(status.exitCode, GetParam().exitCode);
  EXPECT_TRUE(status.message.starts_with(GetParam().message)) << status.message;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StepFailureTest,
    ::testing::Values(
        StepFailure{{R"({"frames": 1})", R"({"click": "Probe/Nobody"})"},
                    kExitUsage,
                    "probe.jsonl:2: no object at \"Probe/Nobody\""},
        StepFailure{{"", R"({"frames": 1})", R"({"frames": 1,})"},
                    kExitUsage,
                    "probe.jsonl:3: malformed JSON"},
        StepFailure{{R"({"tap": [0, 0]})"}, kExitUsage, "probe.jsonl:1: unknown step \"tap\""},
        StepFailure{{R"({"until": {"event": "never_raised", "frames": 5}})"},
                    kExitFailure,
                    "probe.jsonl:1: \"never_raised\" was not raised within 5 frames"},
        StepFailure{{R"({"dump": "/proc/no/such/place.json"})"},
                    kExitFailure,
                    "probe.jsonl:1: cannot write /proc/no/such/place.json"}),
    testnames::NameFrom(&StepFailure::message));

TEST_F(HeadlessRunnerTest, PointerStepsWithoutACameraAreRefused) {
  // Target exists in this scene, so the click below is refused for want of a camera and not for
  // want of the object.
  content.AddScene("Dark", R"({"objects": [{"name": "Target"}]})");
  for (const char* line : {R"({"down": [0, 0]})", R"({"click": "Dark/Target"})",
                           R"({"drag": {"from": [0, 0], "to": [1, 1], "frames": 1}})"}) {
    HeadlessOptions o = apptest::ProbeRun(content, {line});
    o.scene = "Dark";
    HeadlessRunner runner(o);
    RunStatus status = runner.Run();
    EXPECT_EQ(status.exitCode, kExitUsage) << line;
    EXPECT_TRUE(status.message.starts_with("probe.jsonl:1: ")) << status.message;
  }
}

TEST_F(HeadlessRunnerTest, ARefusedFirstSceneIsAFailureThatNamesIt) {
  content.AddScene("Broken",
                   R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
  // Three ways for a scene to be refused: there is none of that name, it holds an unknown
  // component type, or its name tries to step out of the scene folder.
  for (const char* scene : {"Missing", "Broken", "../Probe"}) {
    HeadlessOptions o = apptest::ProbeRun(content, {R"({"frames": 1})"});
    o.scene = scene;
    HeadlessRunner runner(o);
    RunStatus status = runner.Run();
    EXPECT_EQ(status.exitCode, kExitFailure) << scene;
    EXPECT_NE(status.message.find(std::string("cannot boot scene \"") + scene + "\""),
              std::string::npos)
        << status.message;
    EXPECT_FALSE(runner.booted());
    EXPECT_EQ(runner.Step().exitCode, kExitFailure);  // later steps keep answering the refusal
  }
}

TEST_F(HeadlessRunnerTest, ABadScriptStopsBeforeAnythingStarts) {
  HeadlessRunner runner(apptest::ProbeRun(content, {"{"}));
  EXPECT_EQ(runner.Boot().exitCode, kExitUsage);
  // Dump() may be called on a runner that did not boot and answers with an empty object.
  EXPECT_EQ(runner.Dump(), Json::object());
  // The script is read before the engine is started, so a bad one leaves no current runtime
  // behind.
  EXPECT_FALSE(engine::Runtime::HasCurrent());
}

TEST_F(HeadlessRunnerTest, TheDefaultProfileIsAFreshFolderRemovedWithTheRunner) {
  std::filesystem::path profile;
  {
    // The inner scope destroys the runner before the last checks, which look at what its
    // destructor leaves on disk.
    HeadlessRunner runner(apptest::ProbeRun(content, {R"({"frames": 1})"}));
    ASSERT_TRUE(runner.Run().ok());
    // Copied into the outer variable because the runner is gone by the time the folder is looked
    // for again.
    profile = runner.profileDir();
    EXPECT_TRUE(std::filesystem::is_directory(profile));
    EXPECT_EQ(runner.runtime().store().FilePath(), profile / "save.db");
    EXPECT_TRUE(std::filesystem::exists(profile / "save.db"));
  }
  // Guards the check below: an empty path does not exist either, so without this line a profile
  // that was never set would pass.
  EXPECT_FALSE(profile.empty());
  EXPECT_FALSE(std::filesystem::exists(profile));
}

TEST_F(HeadlessRunnerTest, AGivenProfileKeepsTheStoreFromRunToRun) {
  const auto profile = content.File("profile");
  // Run 1 finds no key, reads 0 and stores 1; run 2 reads that 1 and stores 2. Each runner is
  // destroyed at the end of its pass, before the next one opens the same folder.
  for (int run = 1; run <= 2; ++run) {
    HeadlessOptions o = apptest::ProbeRun(content, {R"({"frames": 1})"});
    o.profileDir = profile;
    HeadlessRunner runner(o);
    ASSERT_TRUE(runner.Run().ok());
    auto& store = runner.runtime().store();
    EXPECT_EQ(store.GetInt("runs"), run - 1);
    store.SetInt("runs", run);
    // Compares the whole store section, so a key written by the probe scene itself would fail the
    // test too.
    EXPECT_EQ(runner.Dump()["store"], Json({{"runs", run}}));
  }
  EXPECT_TRUE(std::filesystem::exists(profile / "save.db"));
}

TEST_F(HeadlessRunnerTest, TheDumpFileIsWrittenAtTheEnd) {
  HeadlessOptions o = apptest::ProbeRun(content, {R"({"down": [0, 0]})"});
  o.dumpPath = content.File("out/end.json");
  o.frames = 2;
  HeadlessRunner runner(o);
  ASSERT_TRUE(runner.Run().ok());
  // The file equals a dump taken after the run, so it was written after the closing frames: one
  // frame for the press and two closing ones make 3.
  EXPECT_EQ(Json::parse(apptest::ReadText(o.dumpPath)), runner.Dump());
  EXPECT_EQ(runner.Dump()["frame"], 3);
}

TEST_F(HeadlessRunnerTest, AScreenshotIsWrittenAsPng) {
  const auto shot = content.File("shots/frame.png");
  HeadlessOptions o = apptest::ProbeRun(
      content, {R"({"frames": 1})", R"({"screenshot": ")" + shot.string() + R"("})"});
  // Small, and with unequal sides, so that swapped width and height would show in the header.
  o.canvasSize = {108, 192};
  HeadlessRunner runner(o);
  RunStatus status = runner.Run();
  ASSERT_TRUE(status.ok()) << status.message;
  const std::string png = apptest::ReadText(shot);
  // The last read below covers bytes 20 to 23, so at least 24 bytes are needed. The assertion
  // stops the test before a short file is read past its end.
  ASSERT_GT(png.size(), 24u);
  // The signature's first byte is not a letter, so the name starts at index 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The image header's width and height, big-endian, at bytes 16 and 20.
  auto be32 = [&](std::size_t at) {
    // The casts matter where char is signed: the byte for 192 would become -64, and its sign bits
    // would overwrite the higher bytes in the OR.
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 108);
  EXPECT_EQ(be32(20), 192);
}

}  // namespace
}  // namespace piecewise
