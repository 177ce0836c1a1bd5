/*
 * Checks the software painter by painting quads into small in-memory surfaces and reading pixels
 * back. In each test Begin sets the background, Add records quads, and Paint, the first call given
 * a surface, draws them with the requested number of threads. A quad is three corners, top-left,
 * top-right and bottom-left, and the fourth follows from them. Add takes a raw picture pointer, so
 * the tests keep the owning pointer alive until Paint is done.
 */
#include "platform/sdl/soft_painter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/sdl_handles.h"

namespace {

using platform::PaintImage;
using platform::SoftPainter;

// A picture of one colour, straight alpha in; premultiplied out.
std::shared_ptr<const PaintImage> Solid(int w, int h, SDL_Color c) {
  // The SDL surface lives only for this call; the tests keep the PaintImage made from it.
  platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  return platform::ToPaintImage(s.get());
}

// A drawing target whose pixels read as 0xAARRGGBB, so 0xFF000000 in the expectations is opaque
// black.
struct Canvas {
  Canvas(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  std::uint32_t At(int x, int y) const {
    // The pitch counts bytes and may include padding, so it is divided by 4 to step whole rows of
    // 32-bit pixels. Coordinates are not range-checked.
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
  platform::SurfacePtr surface;
};

constexpr SDL_Color kWhite{255, 255, 255, 255};
// Larger than every canvas used here, so it cuts nothing off.
constexpr SDL_Rect kNoClip{0, 0, 1000, 1000};

TEST(SoftPainterTest, QuadsSharingAnEdgeNeitherOverlapNorLeaveAGap) {
  auto red = Solid(4, 4, {255, 0, 0, 128}), blue = Solid(4, 4, {0, 0, 255, 128});
  Canvas canvas(40, 20);
  SoftPainter painter;
  painter.Begin({0, 0, 0, 255});
  // Two half-transparent quads meeting at x = 17.5: a pixel painted twice would be darker
  // in its other channel, one painted by neither would stay black.
  painter.Add(red.get(), {0, 0, 4, 4}, {{{2, 2}, {17.5f, 2}, {2, 18}}}, kWhite, kNoClip);
  painter.Add(blue.get(), {0, 0, 4, 4}, {{{17.5f, 2}, {38, 2}, {17.5f, 18}}}, kWhite, kNoClip);
  painter.Paint(canvas.surface.get(), 3);
  // Coverage goes by pixel centres: x = 2 has its centre at 2.5, inside the left edge at 2, and x
  // = 37 has its centre at 37.5, inside the right edge at 38.
  for (int x = 2; x < 38; ++x) {
    const std::uint32_t p = canvas.At(x, 10);
    const bool isRed = p == canvas.At(5, 10), isBlue = p == canvas.At(30, 10);
    // A pixel painted twice or not at all matches neither reference pixel. Comparing with != also
    // fails if both quads came out in the same colour.
    EXPECT_TRUE(isRed != isBlue) << "x = " << x << std::hex << " pixel " << p;
  }
  EXPECT_EQ(canvas.At(17, 10), canvas.At(30, 10)) << "centre 17.5 is on the edge: the right one's";
  EXPECT_EQ(canvas.At(1, 10), 0xFF000000u) << "left of both";
  EXPECT_EQ(canvas.At(38, 10), 0xFF000000u) << "right of both";
}

TEST(SoftPainterTest, TheSameFrameWhateverTheNumberOfThreads) {
  auto picture = Solid(8, 8, {200, 120, 40, 200});
  // A new canvas and painter for each call, so the thread count is the only thing that differs
  // between frames.
  auto frame = [&](int threads) {
    Canvas canvas(64, 128);
    SoftPainter painter;
    painter.Begin({10, 20, 30, 255});
    // A quad turned by 30 degrees across every band, tinted, and one clipped.
    painter.Add(picture.get(), {0, 0, 8, 8}, {{{20, 5}, {60, 28}, {-10, 110}}},
                {255, 128, 255, 200}, kNoClip);
    // The quad covers y from 40 to 90, but the clip lets through only x 10 to 29 and y 50 to 69.
    painter.Add(picture.get(), {2, 2, 4, 4}, {{{0, 40}, {64, 40}, {0, 90}}}, kWhite,
                {10, 50, 20, 20});
    painter.Paint(canvas.surface.get(), threads);
    // The bytes are copied because the canvas goes away when the lambda returns; 128 is its height
    // in rows.
    return std::vector<std::uint8_t>(
        static_cast<std::uint8_t*>(canvas.surface->pixels),
        static_cast<std::uint8_t*>(canvas.surface->pixels) + canvas.surface->pitch * 128);
  };
  const auto one = frame(1);
  for (int threads : {2, 3, 8}) EXPECT_EQ(frame(threads), one) << threads << " threads";
}

TEST(SoftPainterTest, TintAndAlphaBlendOverTheBackground) {
  struct Case {
    SDL_Color picture, tint;
    std::uint32_t expected;  // over a black background
  } cases[] = {
      {{255, 255, 255, 255}, {255, 255, 255, 255}, 0xFFFFFFFF},
      {{255, 255, 255, 255}, {255, 0, 0, 255}, 0xFFFF0000},
      {{255, 255, 255, 255}, {255, 255, 255, 128}, 0xFF808080},
      {{0, 255, 0, 128}, {255, 255, 255, 255}, 0xFF008000},
      {{0, 255, 0, 0}, {255, 255, 255, 255}, 0xFF000000},
  };
  for (const Case& c : cases) {
    auto picture = Solid(2, 2, c.picture);
    Canvas canvas(8, 8);
    SoftPainter painter;
    painter.Begin({0, 0, 0, 255});
    painter.Add(picture.get(), {0, 0, 2, 2}, {{{0, 0}, {8, 0}, {0, 8}}}, c.tint, kNoClip);
    painter.Paint(canvas.surface.get(), 1);
    const std::uint32_t got = canvas.At(4, 4);
    // Compares blue, green and red and leaves alpha out. Green 255 at alpha 128 over black gives
    // 255 * 128 / 255 = 128, or 0x80; the tolerance of 1 allows for rounding.
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                  static_cast<int>((c.expected >> shift) & 0xFF), 1)
          << std::hex << "expected " << c.expected << " got " << got;
  }
}

TEST(SoftPainterTest, ASourceRectangleShowsOnlyItsPartOfThePicture) {
  // Left half black, right half white: the right half alone paints white to its edges,
  // with no black smoothed in from outside the rectangle.
  platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, 0xFF000000);
  SDL_Rect right{2, 0, 2, 2};
  SDL_FillRect(s.get(), &right, 0xFFFFFFFF);
  auto picture = platform::ToPaintImage(s.get());
  Canvas canvas(10, 10);
  SoftPainter painter;
  // Red shows up wherever the quad fails to cover, and cannot be mistaken for the picture's black
  // or white.
  painter.Begin({255, 0, 0, 255});
  painter.Add(picture.get(), right, {{{0, 0}, {10, 0}, {0, 10}}}, kWhite, kNoClip);
  painter.Paint(canvas.surface.get(), 2);
  // Two source columns spread over 10 pixels, so the centre of x = 0 samples at 2 + 0.1 = 2.1.
  // That is within half a pixel of the rectangle's edge, where smoothing would reach into black
  // column 1 unless it stops at the rectangle.
  for (int x : {0, 5, 9}) EXPECT_EQ(canvas.At(x, 5), 0xFFFFFFFFu) << "x = " << x;
}

}  // namespace
