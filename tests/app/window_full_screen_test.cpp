// F11 in a real window on virtual X screens (Xvfb, no window manager) of two shapes: full
// screen fills the screen with the game scaled to fit and centred, the bars either side
// plain; F11 again gives back the 540 x 960 window with the game whole in it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/app_test_support.h"
#include "tests/app/window_screens_support.h"

namespace piecewise {
namespace {

using windowtest::Box;
using windowtest::kTopBarLabel;
using windowtest::kWindowHeight;
using windowtest::kWindowWidth;
namespace fs = std::filesystem;

struct ScreenCase {
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int width, height;
};

// Where a box of the opened window lands when the canvas is fitted into a screen.
Box OnScreen(const Box& b, int width, int height) {
  const double scale = std::min(width / 1080.0, height / 1920.0);
  const double x = (width - 1080 * scale) / 2, y = (height - 1920 * scale) / 2;
  auto at = [scale](int v, double offset) {
    return static_cast<int>(std::lround(offset + 2 * v * scale));
  };
  return {at(b.x0, x), at(b.y0, y), at(b.x1, x), at(b.y1, y)};
}

// The spread of brightness in a box: near 0 for a plain bar.
double Spread(const platform::ImagePixels& image, const Box& b) {
  double sum = 0, sumSq = 0;
  int n = 0;
  for (int y = b.y0; y < b.y1; y += 2)
    for (int x = b.x0; x < b.x1; x += 2, ++n) {
      const auto p = image.At(x, y);
      const double l = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000.0;
      sum += l;
      sumSq += l * l;
    }
  const double mean = sum / n;
  return std::sqrt(std::max(0.0, sumSq / n - mean * mean));
}

class WindowFullScreen : public ::testing::TestWithParam<ScreenCase> {
 protected:
  apptest::TestContent work_;
};

TEST_P(WindowFullScreen, FillsTheScreenCentredAndComesBackAsItWas) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
      << "this test needs xvfb-run (package xvfb; scripts/setup installs it)";
  const ScreenCase& c = GetParam();
  const fs::path profile = work_.File("profile");
  windowtest::StartChapterOneAt(profile, 0);
  const fs::path windowed = work_.File("windowed.png"), full = work_.File("full.png"),
                 back = work_.File("back.png");
  auto shot = [](const fs::path& file) { return "{\"screenshot\": \"" + file.string() + "\"}\n"; };
  const std::string script = R"({"until": "start_game"})"
                             "\n"
                             R"({"click": "DontDestroyOnLoad/pfb_Gameplay/Dialog/Box/Ok"})"
                             "\n"
                             R"({"frames": 45})"
                             "\n" +
                             shot(windowed) +
                             R"({"key": "F11"})"
                             "\n"
                             R"({"frames": 30})"
                             "\n" +
                             shot(full) +
                             R"({"key": "F11"})"
                             "\n"
                             R"({"frames": 30})"
                             "\n" +
                             shot(back);
  const fs::path file = work_.File("f11.jsonl"), log = work_.File("f11.log");
  std::ofstream(file) << script;
  const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
  const int status = windowtest::RunGame(profile, file, log, true, screen);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the game failed (status " << status << "):\n"
      << apptest::ReadText(log);

  std::string error;
  for (const fs::path& f : {windowed, back}) {
    SCOPED_TRACE(f.filename().string());
    auto image = platform::ReadImageFile(f, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, kWindowWidth);
    EXPECT_EQ(image->height, kWindowHeight);
    EXPECT_GT(windowtest::DarkPixels(*image, kTopBarLabel), 150)
        << "the top bar's label is not there";
  }

  auto image = platform::ReadImageFile(full, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, c.width) << "full screen is the screen's size";
  EXPECT_EQ(image->height, c.height);
  EXPECT_GT(windowtest::DarkPixels(*image, OnScreen(kTopBarLabel, c.width, c.height)), 150)
      << "the top bar's label is not where the fitted game puts it";
  // The game fills the screen's height in the middle; the bars either side show nothing.
  const Box game = OnScreen({0, 0, kWindowWidth, kWindowHeight}, c.width, c.height);
  EXPECT_GT(Spread(*image, game), 10) << "no game in the middle of the screen";
  EXPECT_LT(Spread(*image, {0, 0, game.x0 - 2, c.height}), 1) << "something in the left bar";
  EXPECT_LT(Spread(*image, {game.x1 + 2, 0, c.width, c.height}), 1) << "something in the right bar";
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFullScreen,
                         ::testing::Values(ScreenCase{"Square1280x1024", 1280, 1024},
                                           ScreenCase{"Wide1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace piecewise
