/*
 * Turns a recipe's picture into the band textures and frame of a scroll level.
 * MakeScrollTextureArt reads the picture, fits its size, asks PlanScrollTexture for the layout,
 * lays the resized picture on the card, cuts it and turns the cuts by their planned offsets. The
 * plan depends on nothing but the recipe and the pixel size, so scene.cpp can work it out again
 * and get the offsets the textures were turned by. A problem comes back as text in the error field
 * of the plan or the art, and the work stops there.
 */
#include "tools/levels/scroll_texture/art.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/level_random.h"
#include "tools/levels/picture_cuts.h"
#include "tools/levels/play_area.h"

namespace piecewise::levels {
namespace {

// Goes into LevelRandom beside the recipe's seed; another value would give existing recipes other
// offsets and starts.
constexpr std::uint64_t kOffsetStream = 301;
constexpr engine::Vec2 kPictureCentre{0, 0.3f};
constexpr Rgba kCardTop{255, 247, 228, 255};
constexpr Rgba kCardBottom{246, 232, 204, 255};
constexpr Rgba kFrameFill{120, 86, 58, 255};
constexpr Rgba kFrameRim{84, 58, 38, 255};

// t runs from 0 (gives a) to 1 (gives b). The difference is taken as int, so it may be negative:
// 247 to 232 at t 0.2 gives 244.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// The picture laid on the card, so that every pixel of every band is opaque.
Image OnCard(const Image& picture) {
  Image out(picture.width(), picture.height());
  for (int y = 0; y < out.height(); ++y) {
    // 0 on the top row, 1 on the bottom row; a picture one row high takes the top colour instead
    // of dividing by zero.
    const float t = out.height() > 1 ? static_cast<float>(y) / static_cast<float>(out.height() - 1) : 0;
    const Rgba card{Mix(kCardTop.r, kCardBottom.r, t), Mix(kCardTop.g, kCardBottom.g, t),
                    Mix(kCardTop.b, kCardBottom.b, t), 255};
    for (int x = 0; x < out.width(); ++x) {
      const Rgba p = picture.at(x, y);
      const float a = p.a / 255.0f;
      out.at(x, y) = {Mix(card.r, p.r, a), Mix(card.g, p.g, a), Mix(card.b, p.b, a), 255};
    }
  }
  return out;
}

// The frame: a rounded wooden card with a darker rim.
Image FramePicture(int width, int height) {
  Image img(width, height);
  const float radius = 18, rim = 4;
  const float hw = width / 2.0f, hh = height / 2.0f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Signed distance from the pixel's centre to the rounded outline, negative inside. qx and qy
      // are measured from the centre of the nearest corner's arc, so where both are positive the
      // outline is round, and elsewhere it is the straight side.
      const float qx = std::abs(x + 0.5f - hw) - hw + radius, qy = std::abs(y + 0.5f - hh) - hh + radius;
      const float d = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) +
                                std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
                      std::min(std::max(qx, qy), 0.0f) - radius;
      if (d > 0.5f) continue;
      Rgba c = d > -rim ? kFrameRim : kFrameFill;
      // The outline is softened over one pixel: d of -0.5 or less is solid, d of 0 gives alpha
      // 128, and beyond 0.5 the pixel was skipped above.
      c.a = static_cast<std::uint8_t>(std::lround(255 * std::clamp(0.5f - d, 0.0f, 1.0f)));
      img.at(x, y) = c;
    }
  return img;
}

// The tighter of the two limits sets one scale for both sides: 1800 x 1000 gives 0.5 and 900 x
// 500, while 300 x 200 grows by 3 to 900 x 600. A very thin picture still keeps one pixel.
PixelSize2 Fitted(int width, int height) {
  const double scale = std::min(static_cast<double>(kScrollPictureMostWidth) / width,
                                static_cast<double>(kScrollPictureMostHeight) / height);
  return {std::max(1, static_cast<int>(std::lround(width * scale))),
          std::max(1, static_cast<int>(std::lround(height * scale)))};
}

}  // namespace

Image TurnedBand(const Image& band, double rightPos) {
  const int w = band.width();
  Image out(w, band.height());
  // With w 900 and rightPos 0.25 the shift is 225: column 225 takes the band's column 0, and
  // column 0 takes column 675. The remainder of a negative number is negative in C++, hence the
  // added w and second remainder below.
  const int shift = static_cast<int>(std::lround(rightPos * w));
  for (int y = 0; y < band.height(); ++y)
    for (int c = 0; c < w; ++c) out.at(c, y) = band.at(((c - shift) % w + w) % w, y);
  return out;
}

ScrollTexturePlan PlanScrollTexture(const LevelRecipe& recipe, int width, int height) {
  const ScrollTextureRecipe& r = recipe.as<ScrollTextureRecipe>();
  ScrollTexturePlan plan;
  plan.width = width;
  plan.height = height;
  // Whole division gives the height of the shortest band: 449 pixels in 3 bands is 149 and is
  // refused, 450 passes. bands must not be 0 here; ReadFields lets through 2 to 6.
  if (height / r.bands < kBandLeastPixels) {
    plan.error = "bands: " + std::to_string(r.bands) + " bands of a picture " +
                 std::to_string(height) + " pixels tall would be under " +
                 std::to_string(kBandLeastPixels) + " pixels each";
    return plan;
  }
  // One generator serves the bands in turn, so adding, dropping or reordering a draw in the loop
  // changes the layout that a seed gives.
  LevelRandom random(recipe.seed, kOffsetStream);
  const int gaps = (r.bands - 1) * kBandGapPixels;
  const float total = static_cast<float>(height + gaps) / kPixelsPerUnit;
  float top = kPictureCentre.y + total / 2;
  for (int k = 0; k < r.bands; ++k) {
    // The same split CutBands makes: heights differ by at most one pixel.
    const int y0 = height * k / r.bands, y1 = height * (k + 1) / r.bands;
    ScrollBandPlan band;
    // The right offset falls on a whole pixel, so the turned texture is exact.
    band.rightPos = static_cast<double>(random.Int(width / 10, width - width / 10)) / width;
    // A whole turn of the texture looks the same, so the miss is kept from 0.22 to 0.78: close to
    // neither the right offset nor its next repetition.
    const double miss = random.Range(kLeastStartMiss, 1 - kLeastStartMiss);
    const double start = band.rightPos + miss;
    // The fraction keeps the miss, and the extra draw picks which copy to start on. With rightPos
    // 0.7 and miss 0.5, start is 1.2, its fraction 0.2, and 0.2 and 1.2 both lie half a width from
    // a right offset. Three decimals keep the number short in the scene file.
    band.startX = std::round((start - std::floor(start) + random.Int(0, 2)) * 1000) / 1000;
    band.size = {TidyUnits(width / kPixelsPerUnit), TidyUnits((y1 - y0) / kPixelsPerUnit)};
    band.centre = {kPictureCentre.x, TidyUnits(top - band.size.y / 2)};
    // World y grows upwards, so top steps down past this band and the gap below it.
    top -= band.size.y + kBandGapPixels / kPixelsPerUnit;
    plan.bands.push_back(band);
  }
  plan.frameCentre = {kPictureCentre.x, kPictureCentre.y};
  plan.frameSize = {TidyUnits((width + 2 * kFrameMarginPixels) / kPixelsPerUnit),
                    TidyUnits((height + gaps + 2 * kFrameMarginPixels) / kPixelsPerUnit)};
  return plan;
}

LevelArt MakeScrollTextureArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  LevelArt art;
  const ScrollTextureRecipe& r = recipe.as<ScrollTextureRecipe>();
  std::string why;
  auto source = ReadImage(contentRoot / "sprites" / (r.picture + ".png"), &why);
  if (!source) {
    art.error = recipe.file + ": picture: " + r.picture + ": " + why;
    return art;
  }
  const PixelSize2 size = Fitted(source->width(), source->height());
  // Planned before the resize and the cut, so a recipe with bands too thin is refused early, and
  // at the fitted size, because offsets are whole pixels of that width.
  const ScrollTexturePlan plan = PlanScrollTexture(recipe, size.width, size.height);
  if (!plan.error.empty()) {
    art.error = recipe.file + ": " + plan.error;
    return art;
  }
  const Image picture = OnCard(source->Resized(size.width, size.height));
  PictureCuts cuts = CutBands(picture, r.bands);
  if (!cuts.ok()) {
    art.error = recipe.file + ": bands: " + cuts.error;
    return art;
  }
  const std::string folder = LevelSpriteFolder(recipe.name);
  for (int k = 0; k < r.bands; ++k) {
    const ScrollBandPlan& b = plan.bands[static_cast<std::size_t>(k)];
    PieceArt band;
    band.sprite = folder + "/band_" + std::to_string(k + 1);
    band.image = TurnedBand(cuts.pieces[static_cast<std::size_t>(k)].image, b.rightPos);
    band.solved = b.centre;
    band.size = b.size;
    art.pieces.push_back(std::move(band));
  }
  // The frame goes in last: the scene takes art.pieces.back() as the frame and the entries before
  // it as bands by index.
  PieceArt frame;
  frame.sprite = folder + "/frame";
  frame.size = plan.frameSize;
  frame.solved = plan.frameCentre;
  frame.image = FramePicture(static_cast<int>(std::lround(plan.frameSize.x * kPixelsPerUnit)),
                             static_cast<int>(std::lround(plan.frameSize.y * kPixelsPerUnit)));
  art.pieces.push_back(std::move(frame));
  // The picture's own size, without the gaps between bands; the scene turns w and h back into the
  // pixel size it plans with.
  art.picture = {kPictureCentre.x - size.width / kPixelsPerUnit / 2,
                 kPictureCentre.y - size.height / kPixelsPerUnit / 2, size.width / kPixelsPerUnit,
                 size.height / kPixelsPerUnit};
  return art;
}

}  // namespace piecewise::levels
