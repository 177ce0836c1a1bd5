#include "tools/levels/turn_tiles/art.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/picture_cuts.h"
#include "tools/levels/picture_turns.h"

namespace piecewise::levels {
namespace {

// The card's sky: light at the top, warmer towards the ground, so that even a tile of sky
// alone shows which way is up when the difference is large enough to see.
constexpr Rgba kSkyTop{150, 206, 240, 255};
constexpr Rgba kSkyBottom{252, 240, 206, 255};
// Of the card, the picture fills at most this share each way.
constexpr double kPictureShare = 0.9;
constexpr int kRimPixels = 3;

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

Image Sky(int side) {
  Image card(side, side);
  for (int y = 0; y < side; ++y) {
    const double t = static_cast<double>(y) / (side - 1);
    const Rgba c{Mix(kSkyTop.r, kSkyBottom.r, t), Mix(kSkyTop.g, kSkyBottom.g, t),
                 Mix(kSkyTop.b, kSkyBottom.b, t), 255};
    for (int x = 0; x < side; ++x) card.at(x, y) = c;
  }
  return card;
}

// Straight-alpha "over": the picture laid on the opaque card.
void Lay(Image& card, const Image& picture, int left, int top) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const Rgba p = picture.at(x, y);
      if (!card.Contains(left + x, top + y) || p.a == 0) continue;
      Rgba& c = card.at(left + x, top + y);
      const double a = p.a / 255.0;
      c = {Mix(c.r, p.r, a), Mix(c.g, p.g, a), Mix(c.b, p.b, a), 255};
    }
}

// The picture framed on the card, fitted inside and standing on its lower part.
Image Card(const Image& source) {
  const PixelRect bounds = source.OpaqueBounds();
  const Image cropped = source.Crop(bounds);
  const double most = kCardPixels * kPictureShare;
  const double scale = std::min(most / cropped.width(), most / cropped.height());
  const int w = std::max(1, static_cast<int>(std::lround(cropped.width() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(cropped.height() * scale)));
  Image card = Sky(kCardPixels);
  Lay(card, cropped.Resized(w, h), (kCardPixels - w) / 2, (kCardPixels - h) / 2);
  return card;
}

// A thin darker rim inside the tile's edge, the same on every side, so that it changes
// nothing about how the tile looks turned.
void AddRim(Image& tile) {
  for (int y = 0; y < tile.height(); ++y)
    for (int x = 0; x < tile.width(); ++x) {
      const int edge = std::min({x, y, tile.width() - 1 - x, tile.height() - 1 - y});
      if (edge >= kRimPixels) continue;
      const double dark = 0.28 * (kRimPixels - edge) / kRimPixels;
      Rgba& c = tile.at(x, y);
      c = {Mix(c.r, 43, dark), Mix(c.g, 43, dark), Mix(c.b, 58, dark), c.a};
    }
}

}  // namespace

TileLooks JudgeTileLooks(const Image& tile) {
  const TurnLooks turns = CompareTurns(tile, kJudgeableTurnDifference);
  TileLooks looks;
  looks.alwaysDone = !turns.visible[0] || turns.allHidden();
  looks.halfTurnDone = !looks.alwaysDone && !turns.visible[1];
  return looks;
}

TurnTilesArt MakeTurnTilesArt(const LevelRecipe& recipe, const std::filesystem::path& root) {
  const TurnTilesRecipe& r = recipe.as<TurnTilesRecipe>();
  TurnTilesArt out;
  std::string why;
  auto source = ReadImage(root / "sprites" / (r.picture + ".png"), &why);
  if (!source) {
    out.art.error = recipe.file + ": picture: " + why;
    return out;
  }
  if (source->OpaqueBounds().empty()) {
    out.art.error = recipe.file + ": picture: \"" + r.picture + "\" is wholly transparent";
    return out;
  }
  PictureCuts cuts = CutGrid(Card(*source), r.tiles, r.tiles);
  if (!cuts.ok()) {
    out.art.error = recipe.file + ": tiles: " + cuts.error;
    return out;
  }
  for (PictureCut& cut : cuts.pieces) AddRim(cut.image);
  out.side = r.tiles;
  out.tileSize = static_cast<float>(kCardPixels / r.tiles) / kPixelsPerUnit;
  out.art.pieces = CutsAsArt(std::move(cuts), kCardPixels, kCardPixels,
                             LevelSpriteFolder(recipe.name), "tile", kGridCentre);
  const float half = kCardPixels / kPixelsPerUnit / 2;
  out.art.picture = {kGridCentre.x - half, kGridCentre.y - half, 2 * half, 2 * half};
  int turnable = 0;
  for (const PieceArt& tile : out.art.pieces) {
    out.looks.push_back(JudgeTileLooks(tile.image));
    if (!out.looks.back().alwaysDone) ++turnable;
  }
  if (turnable == 0)
    out.art.error = recipe.file + ": picture: every tile of \"" + r.picture +
                    "\" looks the same turned; there would be nothing to turn";
  return out;
}

}  // namespace piecewise::levels
