// A rectangle mask: what an object's children draw shows only inside the object's window,
// in the draw list and in the pixels the SDL renderer makes of it.

#include "engine/render/rect_mask.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/display.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_file.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

using engine::Rect;
using engine::Vec2;

// A frame at (1, 0) with a 2 x 1 window on it, and a strip sliding beneath it.
class RectMaskTest : public RenderFixture {
 protected:
  RectMaskTest() {
    frame = &Make("Frame", {1, 0, 0});
    mask = frame->AddComponent<engine::RectMask>();
    // The rect is relative to the frame's position, with x and y at its lower-left corner: the
    // frame stands at x 1, so the window runs from 1 - 1 = 0 to 0 + 2 = 2 in world x.
    mask->rect = {-1, -0.5f, 2, 1};
  }
  // A horizontal bar of `width` world units through (x0..x1, y), drawn as one quad.
  engine::LineRenderer& Bar(engine::GameObject* parent, float x0, float x1, float y, float width,
                            engine::Color color, int order = 0) {
    auto* line = Make("bar", {}, parent).AddComponent<engine::LineRenderer>();
    line->points = {{x0, y, 0}, {x1, y, 0}};
    // Half the width falls on each side of y, so y 0 with width 3 covers -1.5..1.5.
    line->width = width;
    line->color = color;
    line->sortingOrder = order;
    return *line;
  }
  engine::GameObject* frame = nullptr;
  engine::RectMask* mask = nullptr;
};

// Compares within a hundredth of a pixel, since the window goes through float scaling on its way
// to the canvas. The checks are non-fatal, so one wrong edge doesn't hide the others.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
  EXPECT_NEAR(actual.w, expected.w, 0.01) << what;
  EXPECT_NEAR(actual.h, expected.h, 0.01) << what;
}

TEST_F(RectMaskTest, ChildrenAreClippedToTheWindowAndTheFrameItselfIsNot) {
  auto* own = frame->AddComponent<engine::SpriteRenderer>();
  own->sprite = engine::Sprite::Find("sandbox/disc");
  // The bars keep order 0, so 5 puts the frame's sprite last, at index 2 in the checks below.
  own->sortingOrder = 5;
  engine::GameObject& strip = Make("Strip", {}, frame);
  Bar(&strip, -4, 4, 0, 0.5f, {1, 0, 0, 1});
  Bar(nullptr, -4, 4, 3, 0.5f, {0, 1, 0, 1});  // beside the frame, not under it
  const engine::DrawList& list = Build();
  ASSERT_EQ(list.items.size(), 3u);
  // Only the masked strip asks for a window, so the two unmasked items add no entry here.
  ASSERT_EQ(list.clips.size(), 1u);
  // 100 pixels a unit, the world origin at (540, 960): x 0..2, y -0.5..0.5.
  ExpectRect(list.clips[0], {540, 910, 200, 100}, "the window in canvas pixels");
  // An item's clip is a 1-based index into the list's clips, and 0 means unclipped.
  EXPECT_EQ(list.items[0].clip, 1u) << "the strip below the frame";
  EXPECT_EQ(list.items[1].clip, 0u) << "a bar elsewhere";
  EXPECT_EQ(list.items[2].clip, 0u) << "the frame's own sprite";
}

TEST_F(RectMaskTest, AnInnerWindowShowsOnlyWhereBothMeetAndADisabledOneClipsNothing) {
  engine::GameObject& inner = Make("Inner", {}, frame);  // world x 1..3 window
  inner.AddComponent<engine::RectMask>()->rect = {0, -1, 2, 2};
  // This bar is made first but has the higher order, so it becomes items[1] and the frame's own
  // bar items[0].
  Bar(&inner, -4, 4, 0, 0.2f, {1, 0, 0, 1}, 1);
  Bar(frame, -4, 4, 0, 0.2f, {0, 1, 0, 1}, 0);
  const engine::DrawList& list = Build();
  ASSERT_EQ(list.items.size(), 2u);
  // Drawn by sorting order: the outer bar first, so the outer window is made first.
  ASSERT_EQ(list.clips.size(), 2u);
  ExpectRect(list.clips[list.items[0].clip - 1], {540, 910, 200, 100}, "the frame's window");
  // The frame's window is x 0..2, y -0.5..0.5 and the inner one x 1..3, y -1..1. They share x
  // 1..2, y -0.5..0.5, which starts at 540 + 100 = 640 on the canvas.
  ExpectRect(list.clips[list.items[1].clip - 1], {640, 910, 100, 100}, "where both windows meet");

  // Both go off together, because the inner bar sits under both masks and either one left on would
  // still clip it.
  mask->SetEnabled(false);
  inner.GetComponent<engine::RectMask>()->SetEnabled(false);
  const engine::DrawList& open = Build();
  EXPECT_TRUE(open.clips.empty());
  for (const auto& item : open.items) EXPECT_EQ(item.clip, 0u);
}

// Runs on the plain fixture, without the ready-made frame, so the single item and its window can
// come only from the parsed text.
TEST_F(RenderFixture, AFrameWrittenInASceneFileClipsItsStrip) {
  engine::ParsedFile file = engine::ParseSceneText(R"({"objects": [
    {"name": "Frame", "position": [1, 0, 0],
     "components": [{"type": "RectMask", "fields": {"rect": [-2, -1, 4, 2]}}],
     "children": [{"name": "Strip", "components": [{"type": "LineRenderer", "fields": {
       "points": [[-5, 0, 0], [5, 0, 0]], "width": 0.5}}]}]}]})",
                                                   "frame.json");
  ASSERT_TRUE(file.ok()) << file.error;
  engine::InstantiateResult made = engine::InstantiateFile(file, world().activeScene(), nullptr);
  ASSERT_TRUE(made.ok()) << made.error;
  const engine::DrawList& list = Build();
  ASSERT_EQ(list.items.size(), 1u);
  ASSERT_EQ(list.items[0].clip, 1u);
  ExpectRect(list.clips[0], {440, 860, 400, 200}, "x -1..3 and y -1..1 on the canvas");
}

// The SDL renderer shared by the window and the offscreen display, through a screenshot.
class RectMaskPixels : public RectMaskTest {
 protected:
  // Done here and not in a constructor because ASSERT needs a function returning void; a failure
  // here also skips the test body. The size matches the canvas the expected coordinates assume,
  // with the world origin at (540, 960).
  void SetUp() override {
    display = platform::CreateOffscreenDisplay({1080, 1920});
    ASSERT_NE(display, nullptr);
  }
  // Takes the scene as it stands at the call, so objects and colours must be set first; At then
  // reads the pixels kept here. The file carries the running test's name, so tests run side by
  // side don't overwrite each other's picture.
  void Shoot() {
    auto file =
        std::filesystem::temp_directory_path() /
        ("pw_rect_mask_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
    std::string error;
    ASSERT_TRUE(display->SaveScreenshot(file, &error)) << error;
    auto read = platform::ReadImageFile(file, &error);
    ASSERT_TRUE(read.has_value()) << error;
    pixels = std::move(*read);
    std::filesystem::remove(file);
  }
  // Canvas points have y up; image rows run down.
  std::array<int, 3> At(Vec2 canvas) const {
    // Canvas y 0 is the last row, 1919, and y 960 is row 1920 - 1 - 960 = 959.
    auto p = pixels.At(static_cast<int>(canvas.x), pixels.height - 1 - static_cast<int>(canvas.y));
    return {p[0], p[1], p[2]};
  }
  std::shared_ptr<engine::Display> display;
  platform::ImagePixels pixels;
};

TEST_F(RectMaskPixels, KnownPixelsOutsideTheWindowKeepTheBackground) {
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  // The background is the camera's colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives
  // 153.
  const std::array<int, 3> background{51, 102, 153}, red{255, 0, 0}, green{0, 255, 0};
  engine::GameObject& strip = Make("Strip", {}, frame);
  // Taller than the window on purpose: it spans canvas y 810..1110, so the probes at 900 and 1020
  // lie on the strip and only the clip can hide it there.
  Bar(&strip, -4, 4, 0, 3, {1, 0, 0, 1});   // covers x -4..4, y -1.5..1.5
  Bar(nullptr, -4, 4, 5, 1, {0, 1, 0, 1});  // unmasked, y 4.5..5.5
  Shoot();

  // The window spans canvas x 540..740, y 910..1010.
  EXPECT_EQ(At({640, 960}), red) << "the window's centre";
  EXPECT_EQ(At({545, 915}), red) << "just inside its bottom-left corner";
  EXPECT_EQ(At({735, 1005}), red) << "just inside its top-right corner";
  EXPECT_EQ(At({530, 960}), background) << "left of the window, on the strip";
  EXPECT_EQ(At({750, 960}), background) << "right of the window, on the strip";
  EXPECT_EQ(At({640, 1020}), background) << "above the window, on the strip";
  EXPECT_EQ(At({640, 900}), background) << "below the window, on the strip";
  EXPECT_EQ(At({200, 960}), background) << "far along the strip";
  // World y 5 is canvas 960 + 500 = 1460, the middle of the bar. Its x of 200 is outside the
  // window's columns, so a clip left over from the strip would show up here.
  EXPECT_EQ(At({200, 1460}), green) << "a bar outside any window is whole";
  EXPECT_EQ(At({900, 1460}), green);
}

TEST_F(RectMaskPixels, AWindowMovedOffTheCanvasHidesItsChildren) {
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  const std::array<int, 3> background{51, 102, 153}, green{0, 255, 0};
  // The window now covers world x 99..101, canvas 10440..10640, far right of the 1080 pixel
  // canvas. The strip is long enough to cross the canvas still, so a window with no visible part
  // must hide everything and not count as no window.
  frame->SetLocalPosition({100, 0, 0});
  Bar(frame, -200, 200, 0, 3, {1, 0, 0, 1});
  Bar(nullptr, -4, 4, 5, 1, {0, 1, 0, 1});
  Shoot();
  EXPECT_EQ(At({540, 960}), background) << "the strip shows nowhere";
  EXPECT_EQ(At({10, 960}), background);
  EXPECT_EQ(At({540, 1460}), green) << "and the rest is drawn as ever";
}

}  // namespace
}  // namespace rendertest
