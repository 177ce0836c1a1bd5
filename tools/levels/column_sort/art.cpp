#include "tools/levels/column_sort/art.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/column_sort/item_size.h"
#include "tools/levels/item_picture.h"
#include "tools/levels/play_area.h"

namespace piecewise::levels {
namespace {

constexpr float kViewWidth = 10.0f;  // of the 10.8 units the portrait view shows
// Columns stand at most this far apart, and an item's square is at most this big: a board
// of few columns stays together in the middle of the screen.
constexpr float kWidestGap = 2.5f;
constexpr float kBiggestItem = 1.6f;
// An item's square as a share of the gap between columns, and the column's width about
// it: room for the column's rim on either side, and a little air between columns.
constexpr float kItemShare = 0.84f;
constexpr float kColumnOverItem = 1.3f;
constexpr float kColumnShare = 0.95f;

void Shape(Image& img, Rgba fill, Rgba line, float lineWidth,
           float cx, float cy, float hw, float hh, float radius) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const float d = RoundedBox(x + 0.5f, y + 0.5f, cx, cy, hw, hh, radius);
      if (d > 0.5f) continue;
      const float edge = std::clamp(0.5f - d, 0.0f, 1.0f);  // soft outer pixel
      Rgba c = d > -lineWidth ? line : fill;
      c.a = static_cast<std::uint8_t>(c.a * edge);
      img.at(x, y) = Over(img.at(x, y), c);
    }
}

Image ColumnPicture(const ColumnSortRecipe& r, const ColumnSortLayout& l) {
  const int w = static_cast<int>(std::lround(l.columnWidth * kPixelsPerUnit));
  const int h = static_cast<int>(std::lround(l.columnHeight * kPixelsPerUnit));
  Image img(w, h);
  const float slot = l.spaceY * kPixelsPerUnit, item = l.item * kPixelsPerUnit;
  const float bottomGap = (l.columnHeight * kPixelsPerUnit - slot * r.capacity) / 2;
  // Slot k's centre, rows from the top.
  auto slotY = [&](int k) { return h - bottomGap - slot * (k + 0.5f); };
  const float cx = w / 2.0f;
  if (r.look == "shelf") {
    Shape(img, {236, 214, 178, 110}, {150, 104, 62, 255}, 3, cx, h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, 10);
    for (int k = 0; k < r.capacity; ++k)
      Shape(img, {128, 84, 44, 255}, {98, 62, 30, 255}, 2, cx, slotY(k) + item / 2 + 5, w / 2.0f - 4, 5, 3);
  } else if (r.look == "jar") {
    Shape(img, {255, 244, 214, 90}, {176, 128, 70, 255}, 4, cx, h / 2.0f + 8, w / 2.0f - 1, h / 2.0f - 9, w * 0.22f);
    Shape(img, {170, 112, 58, 255}, {120, 76, 36, 255}, 3, cx, 10, w / 2.0f - 6, 9, 5);
  } else {
    Shape(img, {214, 236, 255, 90}, {86, 138, 198, 255}, 4, cx, h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, w / 2.0f - 1);
  }
  for (int k = 0; k < r.capacity; ++k) {
    // A faint ring marks each place.
    Shape(img, {255, 255, 255, 0}, {255, 255, 255, 150}, 2.5f, cx, slotY(k), item * 0.47f, item * 0.47f,
          item * 0.47f);
  }
  return img;
}

}  // namespace

float ColumnSortLayout::ColumnX(int column) const {
  return (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * gap;
}

ColumnSortLayout LayoutOf(const ColumnSortRecipe& r) {
  ColumnSortLayout l;
  l.columns = r.columns();
  l.gap = std::min(kWidestGap, kViewWidth / static_cast<float>(l.columns));
  l.item = std::min(kBiggestItem, l.gap * kItemShare);
  l.spaceY = l.item * 1.12f;
  l.columnWidth = std::min(l.item * kColumnOverItem, l.gap * kColumnShare);
  l.columnHeight = l.spaceY * static_cast<float>(r.capacity) + l.item * 0.3f;
  l.baseY = -(l.spaceY * static_cast<float>(r.capacity + 1)) / 2 - 1.0f;
  return l;
}

LevelArt MakeColumnSortArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  LevelArt art;
  const ColumnSortRecipe& r = recipe.as<ColumnSortRecipe>();
  const ColumnSortLayout l = LayoutOf(r);
  const std::string folder = LevelSpriteFolder(recipe.name);
  const int side = static_cast<int>(std::lround(l.item * kPixelsPerUnit));
  for (int k = 0; k < r.kinds; ++k) {
    const std::string& picture = r.pictures[static_cast<std::size_t>(k)];
    auto source = ReadListedPicture(recipe, picture, contentRoot, art);
    if (!source) return art;
    PieceArt item;
    item.sprite = folder + "/item_" + std::to_string(k + 1);
    item.image = ItemPicture(*source, side);
    item.size = {l.item, l.item};
    if (std::string small = ItemTooSmall(item.image, item.size, "\"" + picture + "\"");
        !small.empty()) {
      art.error = recipe.file + ": pictures: " + small;
      return art;
    }
    art.pieces.push_back(std::move(item));
  }
  PieceArt column;
  column.sprite = folder + "/column";
  column.image = ColumnPicture(r, l);
  column.size = {l.columnWidth, l.columnHeight};
  art.pieces.push_back(std::move(column));
  return art;
}

}  // namespace piecewise::levels
