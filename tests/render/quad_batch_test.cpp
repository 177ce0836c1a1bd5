// Runs of quads of one texture drawn in one geometry call: the order of drawing stays as it
// was asked for, each quad keeps its own tint, and a quad of another texture in between
// splits the run.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_quad_batch.h"

namespace rendertest {
namespace {

using platform::SurfacePtr;
using platform::TexturePtr;

class QuadBatch : public ::testing::Test {
 protected:
  QuadBatch()
      : target_(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(target_.get())) {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    white_ = Solid(255, 255, 255);
    red_ = Solid(255, 0, 0);
  }

  TexturePtr Solid(Uint8 r, Uint8 g, Uint8 b) {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, r, g, b, 255));
    TexturePtr t(SDL_CreateTextureFromSurface(renderer_.get(), pixels.get()));
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
  }

  // A square of whole pixels, the whole texture in it.
  static std::array<SDL_FPoint, 4> Square(float x, float y, float side) {
    return {{{x, y}, {x + side, y}, {x, y + side}, {x + side, y + side}}};
  }

  std::array<int, 3> Pixel(int x, int y) {
    SDL_RenderFlush(renderer_.get());
    Uint8 r, g, b, a;
    const auto* row = static_cast<const Uint8*>(target_->pixels) + y * target_->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], target_->format, &r, &g, &b, &a);
    return {r, g, b};
  }

  SurfacePtr target_;
  platform::RendererPtr renderer_;
  TexturePtr white_, red_;
};

TEST_F(QuadBatch, OneDrawPerRunOfATextureInTheOrderAsked) {
  platform::SdlQuadBatch batch(renderer_.get());
  const SDL_FRect whole{0, 0, 1, 1};
  // Two tinted white squares, a red one over the second, then white again over the red.
  batch.Add(white_.get(), Square(0, 0, 2), whole, {0, 0, 255, 255});
  batch.Add(white_.get(), Square(2, 0, 2), whole, {0, 255, 0, 255});
  batch.Add(red_.get(), Square(3, 0, 2), whole, {255, 255, 255, 255});
  batch.Add(white_.get(), Square(4, 0, 2), whole, {255, 255, 0, 255});
  EXPECT_EQ(batch.draws(), 2) << "the red square drew the first run of white ones";
  batch.Flush();
  batch.Flush();  // nothing left: no empty draw
  EXPECT_EQ(batch.draws(), 3);

  EXPECT_EQ(Pixel(0, 0), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(Pixel(2, 1), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(Pixel(3, 1), (std::array<int, 3>{255, 0, 0})) << "drawn after the green one";
  EXPECT_EQ(Pixel(4, 1), (std::array<int, 3>{255, 255, 0})) << "drawn after the red one";
  EXPECT_EQ(Pixel(7, 3), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(QuadBatch, HalfTransparentTintsBlendOverWhatIsUnder) {
  platform::SdlQuadBatch batch(renderer_.get());
  batch.Add(red_.get(), Square(0, 0, 4), {0, 0, 1, 1}, {255, 255, 255, 255});
  batch.Add(white_.get(), Square(0, 0, 4), {0, 0, 1, 1}, {0, 0, 255, 128});
  batch.Flush();
  const std::array<int, 3> p = Pixel(1, 1);
  EXPECT_NEAR(p[0], 127, 2);
  EXPECT_EQ(p[1], 0);
  EXPECT_NEAR(p[2], 128, 2);
  // The texture's own modulation does not add to the tint of a later copy.
  SDL_Rect right{4, 0, 4, 4};
  SDL_RenderCopy(renderer_.get(), white_.get(), nullptr, &right);
  EXPECT_EQ(Pixel(5, 1), (std::array<int, 3>{255, 255, 255}));
}

}  // namespace
}  // namespace rendertest
