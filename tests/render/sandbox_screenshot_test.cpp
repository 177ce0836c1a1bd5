// The sandbox scene drawn headless into a PNG, checked at pixels whose colours are known
// from the scene: the background, a sprite's centre, the tiled strip, a button, and what
// changes when the pointer presses the button.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/render/assets.h"
#include "engine/render/display.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/screen_rect.h"
#include "game/sandbox/sandbox_panel.h"
#include "platform/sdl/sdl_platform.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using Rgba = std::array<int, 4>;

// Screen points have their origin at the bottom-left; image rows run from the top.
Rgba At(const platform::ImagePixels& img, engine::Vec2 screen) {
  return img.At(static_cast<int>(screen.x), img.height - 1 - static_cast<int>(screen.y));
}

class SandboxScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
    engine::Assets::Clear();
    display = platform::CreateOffscreenDisplay({1080, 1920});
    ASSERT_NE(display, nullptr);
    rt.SetService<engine::Display>(display);
    ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Sandbox"), "");
    rt.Tick();
  }

  platform::ImagePixels Shoot(const std::string& name) {
    fs::path file = fs::temp_directory_path() / ("pw_sandbox_" + name + ".png");
    std::string error;
    EXPECT_TRUE(display->SaveScreenshot(file, &error)) << error;
    auto pixels = platform::ReadImageFile(file, &error);
    EXPECT_TRUE(pixels.has_value()) << error;
    return pixels.value_or(platform::ImagePixels{});
  }

  engine::Vec2 PointOf(const std::string& path) {
    engine::GameObject* o = rt.world().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    auto p = o ? engine::ScreenPointOf(*o) : std::nullopt;
    EXPECT_TRUE(p.has_value()) << path;
    return p.value_or(engine::Vec2{});
  }

  engine::Runtime rt{engine::RuntimeOptions{}};
  std::shared_ptr<engine::Display> display;
};

void ExpectNear(Rgba actual, Rgba expected, int tolerance, const std::string& what) {
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance)
        << what << ": channel " << i << " is " << actual[i] << ", expected " << expected[i];
}

// Colours drawn by content/sprites/sandbox/make_sprites.py and set in Sandbox.json.
constexpr Rgba kBackground{247, 235, 219, 255};
constexpr Rgba kDiscBlue{60, 120, 216, 255};
constexpr Rgba kStripeRed{224, 79, 95, 255};
constexpr Rgba kStripeOrange{245, 166, 35, 255};
constexpr Rgba kStripeGreen{60, 180, 110, 255};
constexpr Rgba kInk{43, 43, 58, 255};
constexpr Rgba kButtonOrange{243, 156, 51, 255};
constexpr Rgba kCheckGreen{60, 180, 110, 255};
constexpr Rgba kToggleGrey{220, 220, 228, 255};
constexpr Rgba kCheckerBlue{120, 160, 220, 255};
constexpr Rgba kCheckerWhite{250, 250, 250, 255};

// The camera shows 100 pixels per world unit with the world origin at the screen's centre.
TEST_F(SandboxScreenshot, ShowsBackgroundSpritesStripAndLineWhereTheSceneSays) {
  platform::ImagePixels img = Shoot("world");
  ASSERT_EQ(img.width, 1080);
  ASSERT_EQ(img.height, 1920);
  ExpectNear(At(img, {5, 5}), kBackground, 2, "background, bottom-left corner");
  ExpectNear(At(img, {1075, 1915}), kBackground, 2, "background, top-right corner");
  ExpectNear(At(img, {790, 1510}), kDiscBlue, 3, "centre of the disc at (2.5, 5.5)");
  // Six copies of a 128-pixel tile of four 32-pixel bands, from x = 156.
  ExpectNear(At(img, {172, 1210}), kStripeRed, 3, "first band of the first tile");
  ExpectNear(At(img, {204, 1210}), kStripeOrange, 3, "second band of the first tile");
  ExpectNear(At(img, {908, 1210}), kStripeGreen, 3, "last band of the sixth tile");
  ExpectNear(At(img, {940, 1210}), kBackground, 2, "just past the strip's end");
  ExpectNear(At(img, {540, 910}), kInk, 10, "the curve's lowest point");
}

// Dark pixels in a box of the screen (glyphs of the near-black text colour).
int InkIn(const platform::ImagePixels& img, engine::Rect box) {
  int count = 0;
  for (int y = static_cast<int>(box.y); y < box.y + box.h; ++y)
    for (int x = static_cast<int>(box.x); x < box.x + box.w; ++x)
      if (At(img, {static_cast<float>(x), static_cast<float>(y)})[0] < 100) ++count;
  return count;
}

TEST_F(SandboxScreenshot, DrawsTheTitleTextInItsBoxOnly) {
  platform::ImagePixels img = Shoot("title");
  // "Sandbox" at 72 pixels, centred in a 960 x 120 box whose centre is 120 below the top.
  EXPECT_GT(InkIn(img, {300, 1760, 480, 80}), 2000);
  EXPECT_EQ(InkIn(img, {60, 1660, 960, 60}), 0) << "nothing below the title's box";
  EXPECT_EQ(InkIn(img, {60, 1760, 200, 80}), 0) << "centred, so nothing at the box's left end";
}

TEST_F(SandboxScreenshot, ShowsControlsAndThePressedButtonShrinks) {
  engine::Vec2 button = PointOf("Sandbox/Canvas/Button");
  EXPECT_NEAR(button.x, 540, 0.5);
  EXPECT_NEAR(button.y, 480, 0.5);
  platform::ImagePixels still = Shoot("controls");
  ExpectNear(At(still, {360, 480}), kButtonOrange, 3, "button face left of its label");
  ExpectNear(At(still, {335, 480}), kButtonOrange, 3, "button face near its left edge (x = 330)");
  ExpectNear(At(still, {234, 236}), kCheckGreen, 6, "checkmark of the toggle that starts on");

  engine::Input::Feed(button, true);
  rt.Tick();
  platform::ImagePixels pressed = Shoot("pressed");
  // 0.95 of 420 pixels: the left edge moves in to x = 340.5.
  ExpectNear(At(pressed, {335, 480}), kBackground, 2, "left of the shrunk button's edge");
  ExpectNear(At(pressed, {360, 480}), kButtonOrange, 3, "shrunk button face");

  engine::Input::Feed(button, false);
  rt.Tick();
  auto* panel = rt.world().FindObjectOfType<piecewise::SandboxPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->taps(), 1);
  ExpectNear(At(Shoot("released"), {335, 480}), kButtonOrange, 3, "button back to its size");
}

TEST_F(SandboxScreenshot, ClickingTheToggleHidesItsCheckmark) {
  engine::Vec2 toggle = PointOf("Sandbox/Canvas/Toggle");
  engine::Input::Feed(toggle, true);
  rt.Tick();
  engine::Input::Feed(toggle, false);
  rt.Tick();
  ExpectNear(At(Shoot("toggled"), {234, 236}), kToggleGrey, 4,
             "toggle face where the checkmark was");
}

TEST_F(SandboxScreenshot, DraggingTheDiscMovesItAndItIsDrawnWhereItWasLeft) {
  engine::GameObject* disc = rt.world().FindByPath("Sandbox/Disc");
  ASSERT_NE(disc, nullptr);
  engine::Input::Feed({790, 1510}, true);
  rt.Tick();
  engine::Input::Feed({700, 1400}, true);
  rt.Tick();
  engine::Input::Feed({600, 1300}, true);
  rt.Tick();
  engine::Input::Feed({600, 1300}, false);
  rt.Tick();
  EXPECT_NEAR(disc->position().x, 0.6f, 1e-3);
  EXPECT_NEAR(disc->position().y, 3.4f, 1e-3);
  platform::ImagePixels img = Shoot("dragged");
  ExpectNear(At(img, {600, 1300}), kDiscBlue, 3, "the disc's centre where it was dropped");
  ExpectNear(At(img, {790, 1510}), kBackground, 2, "where the disc was");
}

// The raw image shows a 64-pixel checker of 16-pixel squares at 160 pixels a copy, so a
// square is 40 pixels; the scroller moves it one square (0.25 of the texture) a second.
TEST_F(SandboxScreenshot, TheRawImageRepeatsAndScrolls) {
  platform::ImagePixels first = Shoot("scroll0");
  ExpectNear(At(first, {110, 700}), kCheckerBlue, 4, "first square, bottom-left of the strip");
  ExpectNear(At(first, {150, 700}), kCheckerWhite, 4, "second square");
  ExpectNear(At(first, {110 + 160, 700}), kCheckerBlue, 4, "same square of the second copy");
  for (int frame = 0; frame < 60; ++frame) rt.Tick();
  ExpectNear(At(Shoot("scroll1"), {110, 700}), kCheckerWhite, 4,
             "a second later the next square is there");
}

}  // namespace
}  // namespace rendertest
