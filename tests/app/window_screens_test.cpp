// The game in a real window on a virtual X display (Xvfb): a script walks through the four
// screens and takes a screenshot of each, which must show that screen: not blank, its own
// label drawn where the screen puts it, and unlike the other three.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "tests/app/app_test_support.h"

namespace piecewise {
namespace {

// The window opens at 540 x 960, half the reference canvas, so a screen's layout lands at
// half its canvas pixels.
constexpr int kWidth = 540, kHeight = 960;

struct Box {
  int x0, y0, x1, y1;  // window pixels from the top-left
};

struct Shot {
  const char* name;
  Box label;  // where the screen's title or label is drawn
};

// The chapter and level in the gameplay top bar; the game's name on the home screen; "Level complete!"
// on the result; the popup's title in the settings.
const Shot kShots[] = {{"gameplay", {205, 35, 335, 75}},
                       {"result", {110, 372, 430, 418}},
                       {"home", {150, 155, 390, 205}},
                       {"settings", {205, 288, 335, 322}}};

int Luma(const std::array<int, 4>& p) {
  return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
}

// Pixels dark enough to be a label's letters or their outline.
int DarkPixels(const platform::ImagePixels& image, const Box& b) {
  int dark = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) dark += Luma(image.At(x, y)) < 90 ? 1 : 0;
  return dark;
}

double LumaSpread(const platform::ImagePixels& image) {
  double sum = 0, sumSq = 0;
  int n = 0;
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) {
      const double l = Luma(image.At(x, y));
      sum += l;
      sumSq += l * l;
      ++n;
    }
  const double mean = sum / n;
  return std::sqrt(sumSq / n - mean * mean);
}

double MeanDifference(const platform::ImagePixels& a, const platform::ImagePixels& b) {
  double total = 0;
  int n = 0;
  for (int y = 0; y < a.height; y += 4)
    for (int x = 0; x < a.width; x += 4, ++n)
      total += std::abs(Luma(a.At(x, y)) - Luma(b.At(x, y)));
  return total / n;
}

TEST(WindowScreens, EachScreenShowsInARealWindow) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
      << "this test needs xvfb-run (package xvfb; scripts/setup installs it)";
  apptest::TestContent work;
  const auto shot = [&](const char* name) { return work.File(std::string(name) + ".png"); };
  {
    std::ofstream script(work.File("screens.jsonl"));
    const std::string dialogOk = "DontDestroyOnLoad/pfb_Gameplay/Dialog/Box/Ok";
    const std::string hint = "DontDestroyOnLoad/pfb_Gameplay/BottomBar/Hint";
    script << R"({"until": "start_game"})"
           << "\n"
           << R"({"click": ")" << dialogOk << "\"}\n"
           << R"({"frames": 30})"
           << "\n"
           << R"({"screenshot": ")" << shot("gameplay").string() << "\"}\n";
    // The first level has four pieces: four hints win it.
    for (int i = 0; i < 4; ++i)
      script << R"({"click": ")" << hint << "\"}\n"
             << R"({"frames": 60})"
             << "\n";
    // The solved board celebrates for a while before the result screen comes.
    script << R"({"frames": 120})"
           << "\n"
           << R"({"screenshot": ")" << shot("result").string() << "\"}\n"
           << R"({"key": "Escape"})"
           << "\n"
           << R"({"frames": 30})"
           << "\n"
           << R"({"screenshot": ")" << shot("home").string() << "\"}\n"
           << R"({"click": "DontDestroyOnLoad/pfb_Home/Settings"})"
           << "\n"
           << R"({"frames": 30})"
           << "\n"
           << R"({"screenshot": ")" << shot("settings").string() << "\"}\n";
  }
  const std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' '" PIECEWISE_BIN
                              "' --content '" PIECEWISE_CONTENT_DIR "' --profile '" +
                              work.File("profile").string() + "' --script '" +
                              work.File("screens.jsonl").string() + "' >'" +
                              work.File("out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << apptest::ReadText(work.File("out.txt"));

  std::vector<platform::ImagePixels> images;
  for (const Shot& s : kShots) {
    SCOPED_TRACE(s.name);
    std::string error;
    auto image = platform::ReadImageFile(shot(s.name), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    EXPECT_GT(LumaSpread(*image), 10) << "a blank or flat window";
    EXPECT_GT(DarkPixels(*image, s.label), 150) << "no label drawn where the screen puts it";
    images.push_back(std::move(*image));
  }
  for (std::size_t i = 0; i < images.size(); ++i)
    for (std::size_t j = i + 1; j < images.size(); ++j)
      EXPECT_GT(MeanDifference(images[i], images[j]), 3)
          << kShots[i].name << " and " << kShots[j].name << " look the same";
}

}  // namespace
}  // namespace piecewise
