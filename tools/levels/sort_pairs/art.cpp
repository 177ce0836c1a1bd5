/*
 * Draws the sprites of a sort-pairs level and works out where its trays and slots lie. LayoutPairs
 * derives the sizes and steps from the number of zones, and the art is drawn from that same
 * layout, so a tray's painted wells fall where SlotOffset puts the items. MakeSortPairsArt lists
 * one card for each pair and then a single tray picture.
 */
#include "tools/levels/sort_pairs/art.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/item_picture.h"
#include "tools/levels/play_area.h"

namespace piecewise::levels {
namespace {

constexpr Rgba kCard{255, 255, 255, 255};
constexpr Rgba kCardRim{196, 186, 172, 255};
constexpr Rgba kShadow{60, 40, 20, 70};
constexpr Rgba kTray{236, 205, 160, 255};
constexpr Rgba kTrayRim{170, 122, 74, 255};
constexpr Rgba kWell{214, 176, 126, 255};
constexpr Rgba kWellRim{186, 144, 96, 255};

// A rounded box drawn over the image with a soft outer pixel, its rim `line` pixels wide.
void Box(Image& img, Rgba fill, Rgba line, float lineWidth, float cx, float cy, float hw, float hh,
         float radius) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // Measured at the pixel's centre. The half-pixel band on either side of the outline fades: d
      // = 0.5 gives no cover, 0 gives half, -0.5 and deeper full. Over keeps what was drawn
      // earlier, so boxes must be drawn from the back to the front.
      const float d = RoundedBox(x + 0.5f, y + 0.5f, cx, cy, hw, hh, radius);
      if (d > 0.5f) continue;
      Rgba c = d > -lineWidth ? line : fill;
      c.a = static_cast<std::uint8_t>(c.a * std::clamp(0.5f - d, 0.0f, 1.0f));
      img.at(x, y) = Over(img.at(x, y), c);
    }
}

Image Card(const Image& drawing, int side) {
  Image card(side, side);
  const float s = static_cast<float>(side);
  // A soft shadow under the card's lower edge, then the card and its rim.
  Box(card, kShadow, kShadow, 0, s / 2, s / 2 + 4, s / 2 - 3, s / 2 - 6, s * 0.16f);
  Box(card, kCard, kCardRim, 3, s / 2, s / 2 - 1, s / 2 - 4, s / 2 - 5, s * 0.15f);
  // A side of 170 gives a drawing of 129 at (20, 19). The extra pixel upwards matches the card,
  // whose centre lies one pixel above the middle to leave room for the shadow.
  const int inner = static_cast<int>(std::lround(s * 0.76f));
  const Image picture = ItemPicture(drawing, inner);
  const int ox = (side - inner) / 2, oy = (side - inner) / 2 - 1;
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x)
      if (card.Contains(ox + x, oy + y))
        card.at(ox + x, oy + y) = Over(card.at(ox + x, oy + y), picture.at(x, y));
  return card;
}

Image Tray(const PairLayout& l) {
  const int w = static_cast<int>(std::lround(l.trayWidth * kPixelsPerUnit));
  const int h = static_cast<int>(std::lround(l.trayHeight * kPixelsPerUnit));
  Image tray(w, h);
  const float cx = w / 2.0f, cy = h / 2.0f;
  Box(tray, {90, 60, 30, 60}, {90, 60, 30, 60}, 0, cx, cy + 5, cx - 2, cy - 6, 30);
  Box(tray, kTray, kTrayRim, 4, cx, cy - 2, cx - 2, cy - 5, 28);
  // Half the well's side, 5 pixels more than half an item, so a rim shows around a card lying in
  // it. With items of 1.7 the wells are 180 wide and stand 12 apart.
  const float well = l.item * kPixelsPerUnit / 2 + 5;
  for (int k = 0; k < 2; ++k) {
    const float x = cx + l.SlotOffset(k).x * kPixelsPerUnit;
    Box(tray, kWell, kWellRim, 3, x, cy - 2, well, well, l.item * kPixelsPerUnit * 0.17f);
  }
  return tray;
}

}  // namespace

engine::Vec2 PairLayout::ZoneCentre(int zone) const {
  const int row = zone / columns, column = zone % columns;
  // A short last row is centred on its own count: of five zones in three columns, the last two
  // stand half a step left and right of the middle. Zones count from 0, row by row from the top.
  const int inRow = row == rows - 1 ? zones - row * columns : columns;
  const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * stepX;
  const float y = centreY + (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * stepY;
  return {TidyUnits(x), TidyUnits(y)};
}

engine::Vec2 PairLayout::SlotOffset(int k) const {
  const float half = (item + gap) / 2;
  return {TidyUnits(k == 0 ? -half : half), 0};
}

PairLayout LayoutPairs(int zones) {
  PairLayout l;
  l.zones = zones;
  l.columns = zones <= 4 ? 2 : 3;
  // Rounds up, so that a partly filled row counts: seven zones in three columns give (7 + 2) / 3 =
  // 3 rows.
  l.rows = (zones + l.columns - 1) / l.columns;
  l.item = l.columns == 2 ? 1.7f : 1.32f;
  l.gap = l.columns == 2 ? 0.22f : 0.14f;
  l.trayWidth = 2 * l.item + 3 * l.gap;
  l.trayHeight = l.item + 2 * l.gap;
  l.stepX = l.trayWidth + (l.columns == 2 ? 0.6f : 0.2f);
  // From four rows on, the trays stand closer together so that the taller stack takes less height.
  l.stepY = l.trayHeight + (l.rows <= 3 ? 0.9f : 0.6f);
  l.centreY = 0.2f;
  return l;
}

LevelArt MakeSortPairsArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  LevelArt art;
  const SortPairsRecipe& r = recipe.as<SortPairsRecipe>();
  const PairLayout l = LayoutPairs(r.zones());
  const std::string folder = LevelSpriteFolder(recipe.name);
  const int side = static_cast<int>(std::lround(l.item * kPixelsPerUnit));
  for (int k = 0; k < r.pairs; ++k) {
    const std::string& picture = r.pictures[static_cast<std::size_t>(k)];
    auto source = ReadListedPicture(recipe, picture, contentRoot, art);
    // Stops at the first picture that cannot be read, returning the cards made so far and no tray.
    if (!source) return art;
    PieceArt item;
    item.sprite = folder + "/item_" + std::to_string(k + 1);
    item.image = Card(*source, side);
    item.size = {l.item, l.item};
    art.pieces.push_back(std::move(item));
  }
  PieceArt tray;
  tray.sprite = folder + "/tray";
  tray.image = Tray(l);
  tray.size = {l.trayWidth, l.trayHeight};
  art.pieces.push_back(std::move(tray));
  return art;
}

}  // namespace piecewise::levels
