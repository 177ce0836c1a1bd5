#pragma once
// The pictures and layout of one scrolling-texture level. The picture is fitted (grown or
// shrunk, keeping its shape) into kPictureBox, laid on a warm card colour so that every
// band is opaque, and cut into bands one above the other. Each band's texture is the band
// turned round sideways by its right offset, so the band shows right when its texture is
// scrolled to that offset; the frame is a card a little larger than the picture, whose
// colour shows as a thin line between the bands.

#include <filesystem>
#include <vector>

#include "engine/math.h"
#include "tools/levels/level_art.h"
#include "tools/levels/scroll_texture/recipe.h"

namespace piecewise::levels {

// Reference pixels (a hundredth of a world unit).
inline constexpr int kScrollPictureMostWidth = 900;
inline constexpr int kScrollPictureMostHeight = 1000;
inline constexpr int kBandLeastPixels = 150;
inline constexpr int kBandGapPixels = 6;
inline constexpr int kFrameMarginPixels = 24;
// A band starts at least this far (in widths) from every repetition of its right offset.
inline constexpr double kLeastStartMiss = 0.22;

struct ScrollBandPlan {
  double rightPos = 0;  // the right offset, 0 to 1
  double startX = 0;    // where the band starts, 0 to 2
  engine::Vec2 centre;  // world units
  engine::Vec2 size;    // world units
};

struct ScrollTexturePlan {
  int width = 0, height = 0;  // the fitted picture, pixels
  std::vector<ScrollBandPlan> bands;  // top first
  engine::Vec2 frameCentre;
  engine::Vec2 frameSize;
  std::string error;
};

// The plan for a picture of the given size: offsets drawn from the recipe's seed.
ScrollTexturePlan PlanScrollTexture(const LevelRecipe& recipe, int pictureWidth, int pictureHeight);

// pieces: "band_1".."band_<bands>" (top first), then "frame".
LevelArt MakeScrollTextureArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);

// The band as a texture that shows it right at offset rightPos: column c of the texture
// holds column (c - rightPos x width) of the band, wrapping round.
Image TurnedBand(const Image& band, double rightPos);

}  // namespace piecewise::levels
