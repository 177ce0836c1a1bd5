// The game in a real window on a virtual X display (Xvfb): scripts walk through the screens
// and take a screenshot of each: the home screen, a level of every puzzle kind, the
// celebration just after a win, the result screen and the settings popup. Each must show
// its screen: not blank, its own label drawn where the screen puts it, and unlike the others.
// With PIECEWISE_SCREENSHOTS_TO naming a folder, a passing run copies them there
// (scripts/screenshots refreshes the README's pictures that way).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/app_test_support.h"
#include "tests/app/window_screens_support.h"

namespace piecewise {
namespace {

using windowtest::Box;
namespace fs = std::filesystem;

using windowtest::kTopBarLabel;
using windowtest::kWindowHeight;
using windowtest::kWindowWidth;

// The game's name on the home screen; "Level complete!" on the result; the popup's title in
// the settings (LEVEL N in the top bar is the support's).
constexpr Box kResultLabel = {110, 372, 430, 418};
constexpr Box kHomeLabel = {150, 155, 390, 205};
constexpr Box kSettingsLabel = {205, 288, 335, 322};

// Each puzzle kind by its scenes' prefix; the screenshot is kind-<file>.png.
struct Kind {
  const char* prefix;
  const char* file;
};
const Kind kKinds[] = {{"Level", "torn"},      {"Row", "row"},       {"Slide", "slide"},
                       {"Strip", "strip"},     {"Scroll", "scroll"}, {"Sort", "sort"},
                       {"Upright", "upright"}, {"Join", "join"},     {"Place", "place"},
                       {"Tiles", "tiles"},     {"Pair", "pair"},     {"Match", "match"}};

// Hints the probe gives before it gives up on winning the torn-paper level.
constexpr int kMaxHints = 30;
// Frames a hint's move is given before the next.
constexpr int kHintFrames = 60;

const std::string kScreens = "DontDestroyOnLoad/";
const std::string kDialogOk = kScreens + "pfb_Gameplay/Dialog/Box/Ok";
const std::string kHint = kScreens + "pfb_Gameplay/BottomBar/Hint";

struct Shot {
  std::string name;
  Box label;
};

std::string Click(const std::string& path) {
  return R"({"click": ")" + path + "\"}\n";
}
std::string Frames(int n) {
  return R"({"frames": )" + std::to_string(n) + "}\n";
}
std::string Step(const char* step, const fs::path& file) {
  return "{\"" + std::string(step) + "\": \"" + file.string() + "\"}\n";
}

// A fresh profile starts on the level: past the first launch's sound advice.
std::string OpenLevel() {
  return R"({"until": "start_game"})"
         "\n" +
         Click(kDialogOk);
}

std::string Failed(int status, const fs::path& log) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return "the game failed (status " + std::to_string(status) + "):\n" + apptest::ReadText(log);
}

class WindowScreens : public ::testing::Test {
 protected:
  fs::path Png(const std::string& name) const { return work_.File(name + ".png"); }

  // Runs a script on a fresh profile that starts chapter 1 at the level.
  std::string Run(const std::string& name, int level, const std::string& script, bool window) {
    const fs::path profile = work_.File(name + "-profile");
    windowtest::StartChapterOneAt(profile, level);
    const fs::path file = work_.File(name + ".jsonl");
    std::ofstream(file) << script;
    const fs::path log = work_.File(name + ".log");
    return Failed(windowtest::RunGame(profile, file, log, window), log);
  }

  // How many hints, each given its frames, win the level (0 when kMaxHints do not).
  int HintsToWin(int level) {
    std::string script = OpenLevel() + Frames(5);
    for (int i = 0; i < kMaxHints; ++i)
      script += Click(kHint) + Frames(kHintFrames) + Step("dump", work_.File(Probe(i)));
    const std::string failure = Run("probe", level, script, false);
    EXPECT_EQ(failure, "");
    for (int i = 0; i < kMaxHints; ++i)
      if (windowtest::DumpShowsWin(work_.File(Probe(i)))) return i + 1;
    return 0;
  }

  static std::string Probe(int i) { return "probe-" + std::to_string(i) + ".json"; }

  apptest::TestContent work_;
};

TEST_F(WindowScreens, EachScreenShowsInARealWindow) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
      << "this test needs xvfb-run (package xvfb; scripts/setup installs it)";
  std::string error;
  const std::vector<std::string> list = windowtest::ChapterOneList(PIECEWISE_CONTENT_DIR, &error);
  ASSERT_FALSE(list.empty()) << error;

  std::vector<Shot> shots;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.prefix);
    const std::string prefix = kind.prefix;
    // A level from the middle of the kind's run shows the kind best.
    const auto level = windowtest::PickLevel(list, prefix, {prefix + "_05", prefix + "_04"});
    ASSERT_TRUE(level) << "chapter 1 has no " << prefix << "_ level";
    const std::string name = std::string("kind-") + kind.file;
    const fs::path dump = work_.File(name + ".json");
    std::string script =
        OpenLevel() + Frames(45) + Step("dump", dump) + Step("screenshot", Png(name));
    if (prefix == "Level") {
      // The same level won by hints: its celebration over the solved board, then the
      // result, home and the settings.
      const int hints = HintsToWin(*level);
      ASSERT_GT(hints, 0) << list[*level] << " is not won by " << kMaxHints << " hints";
      for (int i = 0; i < hints - 1; ++i) script += Click(kHint) + Frames(kHintFrames);
      script += Click(kHint) +
                R"({"until": "win_game"})"
                "\n" +
                Frames(24) + Step("screenshot", Png("celebration")) + Frames(150) +
                Step("screenshot", Png("result")) +
                R"({"key": "Escape"})"
                "\n" +
                Frames(30) + Step("screenshot", Png("home")) +
                Click(kScreens + "pfb_Home/Settings") + Frames(30) +
                Step("screenshot", Png("settings"));
      shots.push_back({"celebration", kTopBarLabel});
      shots.push_back({"result", kResultLabel});
      shots.push_back({"home", kHomeLabel});
      shots.push_back({"settings", kSettingsLabel});
    }
    ASSERT_EQ(Run(name, *level, script, true), "");
    EXPECT_EQ(windowtest::DumpActiveScene(dump), list[*level]) << "another level was played";
    shots.push_back({name, kTopBarLabel});
  }

  std::vector<platform::ImagePixels> images;
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    auto image = platform::ReadImageFile(Png(s.name), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, kWindowWidth);
    EXPECT_EQ(image->height, kWindowHeight);
    EXPECT_GT(windowtest::LumaSpread(*image), 10) << "a blank or flat window";
    EXPECT_GT(windowtest::DarkPixels(*image, s.label), 150)
        << "no label drawn where the screen puts it";
    images.push_back(std::move(*image));
  }
  for (std::size_t i = 0; i < images.size(); ++i)
    for (std::size_t j = i + 1; j < images.size(); ++j)
      EXPECT_GT(windowtest::MeanDifference(images[i], images[j]), 3)
          << shots[i].name << " and " << shots[j].name << " look the same";

  // Only screenshots that passed replace the README's.
  const char* to = std::getenv("PIECEWISE_SCREENSHOTS_TO");
  if (!to || !*to || HasFailure()) return;
  fs::create_directories(to);
  for (const Shot& s : shots)
    fs::copy_file(Png(s.name), fs::path(to) / (s.name + ".png"),
                  fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace piecewise
