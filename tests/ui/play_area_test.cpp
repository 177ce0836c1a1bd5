// The camera fit of the play area and the clamp of a dragged piece, worked out on paper.

#include "game/core/play_area.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Rect;
using engine::Vec2;
using piecewise::CameraFit;
using piecewise::PlayArea;

TEST(PlayAreaTest, OnTheReferenceScreenTheViewIsTheReferenceView) {
  // The gameplay screen's bars and the shipped banner, at one pixel per canvas unit.
  const CameraFit fit =
      CameraFit::For({1080, 1920}, PlayArea::kTopBarHeight,
                     PlayArea::kReferenceBannerHeight + PlayArea::kBottomBarHeight);
  EXPECT_FLOAT_EQ(fit.orthographicSize, 9.6f);
  EXPECT_NEAR(fit.position.x, 0, 1e-5);
  EXPECT_NEAR(fit.position.y, 0, 1e-5);
}

struct FitCase {
  const char* name;
  Vec2 screen;
  float top, bottom;
};

class CameraFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFitTest, ThePlayAreaFillsTheFreeBandCentred) {
  const FitCase c = GetParam();
  const CameraFit fit = CameraFit::For(c.screen, c.top, c.bottom);
  constexpr float kPixel = 0.2f;  // the camera is placed to a tenth of a reference pixel
  const float ppu = c.screen.y / (2 * fit.orthographicSize);
  const Rect area = PlayArea::World();
  const auto screenY = [&](float y) { return (y - fit.position.y) * ppu + c.screen.y / 2; };
  const auto screenX = [&](float x) { return (x - fit.position.x) * ppu + c.screen.x / 2; };
  const float left = screenX(area.x), right = screenX(area.x + area.w);
  const float low = screenY(area.y), high = screenY(area.y + area.h);
  EXPECT_GE(left, -kPixel);
  EXPECT_LE(right, c.screen.x + kPixel);
  EXPECT_GE(low, c.bottom - kPixel);
  EXPECT_LE(high, c.screen.y - c.top + kPixel);
  // As large as fits: it touches the band's edges or the screen's sides.
  const bool fillsWidth = left < kPixel && right > c.screen.x - kPixel;
  const bool fillsHeight = low < c.bottom + kPixel && high > c.screen.y - c.top - kPixel;
  EXPECT_TRUE(fillsWidth || fillsHeight);
  // Centred in the space left.
  EXPECT_NEAR(left, c.screen.x - right, kPixel);
  EXPECT_NEAR(low - c.bottom, c.screen.y - c.top - high, kPixel);
}

const FitCase kFits[] = {
    {"TallPhone", {1080, 2340}, 210, 300},
    {"Tablet", {1536, 2048}, 224, 320},
    {"NoBars", {1080, 1920}, 0, 0},
    {"Landscape", {1920, 1080}, 120, 150},
};
INSTANTIATE_TEST_SUITE_P(Shapes, CameraFitTest, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClampCase {
  const char* name;
  Rect bounds;  // around the piece at (0, 0)
  Vec2 to;
  Vec2 expected;
};

class PlayAreaClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(PlayAreaClampTest, KeepsTheWholePieceInside) {
  const ClampCase c = GetParam();
  const Vec2 got = PlayArea::Clamp(c.bounds, {0, 0}, c.to);
  EXPECT_NEAR(got.x, c.expected.x, 1e-4);
  EXPECT_NEAR(got.y, c.expected.y, 1e-4);
}

constexpr float kL = PlayArea::kLeft, kR = PlayArea::kRight, kT = PlayArea::kTop,
                kB = PlayArea::kBottom;
const ClampCase kClamps[] = {
    {"InsideStays", {-1, -1, 2, 2}, {1, 2}, {1, 2}},
    // The bounds decide, not the centre: a piece whose picture hangs right of its centre.
    {"PastTheLeftEdge", {-1, -1, 3, 2}, {-20, 0}, {kL + 1, 0}},
    {"PastTheTopRight", {-1, -1, 2, 2}, {20, 20}, {kR - 1, kT - 1}},
    {"UnderTheBottomBar", {-0.5f, -2, 1, 3}, {0, -20}, {0, kB + 2}},
    {"WiderThanTheAreaIsCentred", {-10, -1, 20, 2}, {3, 0}, {(kL + kR) / 2, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, PlayAreaClampTest, ::testing::ValuesIn(kClamps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
