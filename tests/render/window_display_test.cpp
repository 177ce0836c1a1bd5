// The window display and its letterbox, run on SDL's dummy video driver so that no screen
// is needed; and the reason given when there is no display at all.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/runtime.h"
#include "platform/sdl/sdl_letterbox.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_window_display.h"

namespace rendertest {
namespace {

using engine::Vec2;

// An output size with the scale and margins expected for it; offset is the left and top margin in
// output pixels.
struct FitCase {
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  Vec2 output;
  float scale;
  Vec2 offset;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesEvenlyAndCentresNeverStretching) {
  const FitCase& c = GetParam();
  // The smaller of the two ratios wins and the spare space is halved. For 1920 x 1080 the ratios
  // are 1.78 and 0.5625, so the canvas is 607.5 wide and the left margin is (1920 - 607.5) / 2 =
  // 656.25.
  auto box = platform::Letterbox::Fit({1080, 1920}, c.output);
  EXPECT_NEAR(box.scale, c.scale, 1e-4);
  EXPECT_NEAR(box.offset.x, c.offset.x, 1e-2);
  EXPECT_NEAR(box.offset.y, c.offset.y, 1e-2);
  // The canvas's corners land on the output and come back.
  Vec2 topLeft = box.ToOutput({0, 1920});
  // Canvas y grows upwards and output y downwards, so canvas (0, 1920) is the top-left corner and
  // lands exactly on the margins.
  EXPECT_NEAR(topLeft.x, c.offset.x, 1e-2);
  EXPECT_NEAR(topLeft.y, c.offset.y, 1e-2);
  // A point off both centre lines, so a missing flip or swapped axes in one direction would show.
  Vec2 back = box.ToCanvas(box.ToOutput({300, 700}));
  EXPECT_NEAR(back.x, 300, 1e-2);
  EXPECT_NEAR(back.y, 700, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, LetterboxFit,
    ::testing::Values(FitCase{"Reference", {1080, 1920}, 1, {0, 0}},
                      FitCase{"HalfSize", {540, 960}, 0.5f, {0, 0}},
                      FitCase{"Square", {1000, 1000}, 1000.0f / 1920, {218.75f, 0}},
                      FitCase{"Landscape", {1920, 1080}, 0.5625f, {656.25f, 0}},
                      FitCase{"Tall", {1080, 2400}, 1, {0, 240}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each test picks SDL's video driver through the process environment, and TearDown puts back what
// was there so that later tests are not affected.
class WindowDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = getenv("SDL_VIDEODRIVER");
    // Copied into a string because a later setenv may invalidate the pointer getenv returned.
    saved_ = old ? old : "";
    // Tells an unset variable from one set to an empty string; saved_ is empty in both cases.
    hadDriver_ = old != nullptr;
  }
  void TearDown() override {
    if (hadDriver_)
      setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }
  std::string saved_;
  bool hadDriver_ = false;
};

TEST_F(WindowDisplay, WithoutADisplayThereIsNoWindowAndAOneLineReason) {
  // Has to be set before the display is created, since SDL reads the variable when its video part
  // starts.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  auto display = platform::CreateWindowDisplay({}, &error);
  EXPECT_EQ(display, nullptr);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(error.rfind("no display available (SDL: ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(WindowDisplay, OpensDrawsEveryFrameAndFeedsThePointerThroughTheLetterbox) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Runtime rt{engine::RuntimeOptions{}};
  std::string error;
  auto display = platform::CreateWindowDisplay({"test", 540, 960}, &error);
  ASSERT_NE(display, nullptr) << error;
  EXPECT_TRUE(display->PresentsEveryFrame());
  EXPECT_EQ(display->CanvasSize(), (Vec2{1080, 1920}));
  rt.SetService<engine::Display>(display);
  rt.Tick();  // presented by the drawing system

  // A click quicker than a frame: pressed in this frame, released in the next.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 135;  // a quarter across and down the 540 x 960 window
  e.button.y = 240;
  SDL_PushEvent(&e);
  // Only the type changes, so the release carries the same button and position as the press.
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  // Both events are already queued, yet the press must be visible after this pump and the release
  // after the one that follows the Tick. A game that polls once per frame would otherwise miss a
  // quick click.
  EXPECT_TRUE(platform::PumpWindowEvents(rt));
  EXPECT_TRUE(engine::Input::GetMouseButtonDown());
  // The window is half the canvas size: x = 135 / 0.5 = 270, and y is flipped, 1920 - 240 / 0.5 =
  // 1440.
  EXPECT_EQ(engine::Input::mousePosition(), (Vec2{270, 1440}));
  rt.Tick();
  EXPECT_TRUE(platform::PumpWindowEvents(rt));
  EXPECT_TRUE(engine::Input::GetMouseButtonUp());

  auto shot = std::filesystem::temp_directory_path() / "pw_window_shot.png";
  EXPECT_TRUE(display->SaveScreenshot(shot, &error)) << error;
  auto pixels = platform::ReadImageFile(shot, &error);
  ASSERT_TRUE(pixels) << error;
  EXPECT_EQ(pixels->width, 540) << "a window's screenshot is what the window shows";
  EXPECT_EQ(pixels->height, 960);
  std::filesystem::remove(shot);

  // Escape reaches the game as a key; F11 switches full screen and back.
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_F11}) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = key;
    SDL_PushEvent(&k);
  }
  EXPECT_TRUE(platform::PumpWindowEvents(rt));
  // Read before the Tick, because that Tick ends the frame in which the key counts as pressed.
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));
  rt.Tick();  // the window answers F11 as it draws
  EXPECT_TRUE(platform::IsFullScreen(*display));
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape)) << "a key is down for one frame";
  // A script's F11 reaches the window the same way.
  engine::Input::FeedKeyDown(engine::Key::F11);
  rt.Tick();
  EXPECT_FALSE(platform::IsFullScreen(*display));

  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // A false result is how the pump reports that the window was asked to close.
  EXPECT_FALSE(platform::PumpWindowEvents(rt));
  // The empty pointer replaces the service, so the runtime no longer offers this display while the
  // test's locals are destroyed.
  rt.SetService<engine::Display>(std::shared_ptr<engine::Display>{});
}

TEST_F(WindowDisplay, FullScreenCoversTheDisplayAndGivesBackTheWindowAsItWas) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  // Created through the concrete class, because windowId and ToggleFullScreen are called on it
  // directly.
  auto display = platform::SdlWindowDisplay::Create({"test", 540, 960}, &error);
  ASSERT_NE(display, nullptr) << error;
  SDL_Window* window = SDL_GetWindowFromID(display->windowId());
  ASSERT_NE(window, nullptr);
  // A position of the test's own choosing, so getting it back later shows that it was remembered.
  SDL_SetWindowPosition(window, 30, 20);
  SDL_Rect screen{};
  // The expected full-screen area is asked from SDL, as the display's size depends on the driver.
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen), 0) << SDL_GetError();
  // Reads position and size from SDL itself, not from the display object, so the check does not
  // rely on the display's own record.
  auto where = [window] {
    SDL_Rect r{};
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
    return std::vector<int>{r.x, r.y, r.w, r.h};
  };

  display->ToggleFullScreen();
  EXPECT_TRUE(display->IsFullScreen());
  EXPECT_EQ(where(), (std::vector<int>{screen.x, screen.y, screen.w, screen.h}));
  display->ToggleFullScreen();
  EXPECT_FALSE(display->IsFullScreen());
  EXPECT_EQ(where(), (std::vector<int>{30, 20, 540, 960}));
}

TEST_F(WindowDisplay, AWindowResizedByThePlayerKeepsTheGameWholeAndCentred) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Runtime rt{engine::RuntimeOptions{}};
  std::string error;
  auto display = platform::SdlWindowDisplay::Create({"test", 540, 960}, &error);
  ASSERT_NE(display, nullptr) << error;
  rt.SetService<engine::Display>(display);
  SDL_SetWindowSize(SDL_GetWindowFromID(display->windowId()), 800, 800);
  // The resize goes through the pump and a Tick before the mapping is checked, as it would in a
  // running game.
  EXPECT_TRUE(platform::PumpWindowEvents(rt));
  rt.Tick();
  // 1920 canvas points down 800 pixels: the 1080 across take 450, from x = 175.
  struct Point {
    int x, y;
    Vec2 canvas;
  };
  // The centre, top-left and bottom-right of the visible canvas; 625 is 175 + 450. One window
  // pixel spans 1920 / 800 = 2.4 canvas units, so a tolerance of 0.5 is finer than a pixel.
  for (const Point& p :
       {Point{400, 400, {540, 960}}, Point{175, 0, {0, 1920}}, Point{625, 800, {1080, 0}}}) {
    const Vec2 at = display->WindowToCanvas(p.x, p.y);
    EXPECT_NEAR(at.x, p.canvas.x, 0.5) << p.x << "," << p.y;
    EXPECT_NEAR(at.y, p.canvas.y, 0.5) << p.x << "," << p.y;
  }
  auto shot = std::filesystem::temp_directory_path() / "pw_window_resized.png";
  ASSERT_TRUE(display->SaveScreenshot(shot, &error)) << error;
  auto pixels = platform::ReadImageFile(shot, &error);
  ASSERT_TRUE(pixels) << error;
  // The saved image has the window's size, margins included, and not the canvas's 1080 x 1920.
  EXPECT_EQ(pixels->width, 800);
  EXPECT_EQ(pixels->height, 800);
  std::filesystem::remove(shot);
  rt.SetService<engine::Display>(std::shared_ptr<engine::Display>{});
}

}  // namespace
}  // namespace rendertest
