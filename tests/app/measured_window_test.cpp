// The game in a real window (Xvfb) that measures itself (PIECEWISE_MEASURE): it prints its
// marks and leaves on its own, and leaving, which does not close the window piece by piece,
// keeps every write the game made.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "app/measure/measure_request.h"
#include "engine/store/key_value_store.h"
#include "tests/app/app_test_support.h"

namespace piecewise {
namespace {

// The measure lines of a run's output, by name.
std::multimap<std::string, double> MeasuresIn(const std::string& text) {
  // A multimap, because a name can come more than once in a run: level_first_frame_ms is printed
  // for each level moved on to.
  std::multimap<std::string, double> found;
  std::istringstream lines(text);
  std::string word, name;
  double value = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    // Lines of any other shape are skipped, as the output also holds whatever else the game and
    // xvfb-run print. "measure frame_ms_min 3.250" is kept under frame_ms_min; a line whose third
    // word is not a number fails the read.
    if (in >> word >> name >> value && word == "measure") found.emplace(name, value);
  }
  return found;
}

class MeasuredWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running. Without the tool the tests fail;
    // they are not skipped.
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
        << "this test needs xvfb-run (package xvfb; scripts/setup installs it)";
  }
  // One windowed run on the test's profile; its output.
  std::string Run(const std::string& measure) {
    // The variable is set for this one command. With vsync off, frame times are not tied to the
    // display's refresh, and -a lets xvfb-run pick a free display number. Error output joins the
    // same file, so a failed run can show it.
    const std::string command =
        "PIECEWISE_MEASURE=" + measure +
        " SDL_RENDER_VSYNC=0 xvfb-run -a -s '-screen 0 1280x1024x24' '" PIECEWISE_BIN
        "' --content '" PIECEWISE_CONTENT_DIR "' --profile '" +
        work.File("profile").string() + "' >'" + work.File("out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string out = apptest::ReadText(work.File("out.txt"));
    // WIFEXITED comes first, because the exit code has no meaning when the process was ended by a
    // signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return out;
  }
  // One folder for the whole test: the profile carries over from one Run to the next, while
  // out.txt is overwritten.
  apptest::TestContent work;
};

TEST_F(MeasuredWindow, PrintsItsMarksAndFramesThenLeavesOnItsOwn) {
  // Read in the test's own process, yet comparable with the game's marks, since both count from
  // the epoch.
  const double before = EpochMilliseconds();
  const std::string out = Run("frames:20");
  const auto found = MeasuresIn(out);
  for (const char* name :
       {"first_present", "first_playable", "frame_ms_median", "frame_ms_min", "draw_items"})
    ASSERT_EQ(found.count(name), 1u) << name << " in:\n" << out;
  const double present = found.find("first_present")->second;
  EXPECT_GT(present, before);
  EXPECT_GE(found.find("first_playable")->second, present);
  EXPECT_LE(found.find("frame_ms_min")->second, found.find("frame_ms_median")->second);
  EXPECT_GT(found.find("draw_items")->second, 10) << "the first level and its screen are drawn";
}

TEST_F(MeasuredWindow, StampsEachStepOfItsStartInOrderBeforeTheFirstPresent) {
  const double before = EpochMilliseconds();
  const std::string out = Run("start");
  const auto found = MeasuresIn(out);
  ASSERT_EQ(found.count("first_present"), 1u) << out;
  // Each mark becomes the lower bound for the next, starting from a time before the launch. Equal
  // times are accepted, as two steps may fall within the same tick.
  double last = before;
  for (const char* step : {"main", "window", "runtime", "audio", "save_store", "boot_scene"}) {
    const std::string name = std::string("startup_") + step;
    ASSERT_EQ(found.count(name), 1u) << name << " in:\n" << out;
    const double at = found.find(name)->second;
    EXPECT_GE(at, last) << name << " is stamped after the step before it";
    last = at;
  }
  EXPECT_LE(last, found.find("first_present")->second) << out;
}

TEST_F(MeasuredWindow, LeavingKeepsEveryLevelMovedOnTo) {
  // Gives the profile a first start, so that the number read next is the one the measured run will
  // begin from.
  Run("start");
  const std::int64_t first =
      engine::KeyValueStore(work.File("profile")).GetInt("LevelChapter01", 0);
  const std::string out = Run("levels:3");
  const auto found = MeasuresIn(out);
  EXPECT_EQ(found.count("level_first_frame_ms"), 3u) << out;
  EXPECT_EQ(found.count("peak_rss_kb"), 1u) << out;
  EXPECT_EQ(engine::KeyValueStore(work.File("profile")).GetInt("LevelChapter01", 0), first + 3)
      << "each level moved on to is saved before the game leaves";
}

}  // namespace
}  // namespace piecewise
