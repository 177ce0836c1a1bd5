/*
 * Paints the pieces of a row-ordering level in memory and works out their size and place in the
 * row. MakeRowOrderArt either cuts one composed picture into upright strips or draws a card for
 * each place, with drawings that grow in size or in number along the row. RowLayoutOf gives the
 * planned size from the recipe alone; strips then take their true size from the drawing, and the
 * second RowLayoutOf reads that size back from the finished art. A picture that can't be read or
 * cut ends the work early with art.error set.
 */
#include "tools/levels/row_order/art.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "tools/levels/picture_cuts.h"
#include "tools/levels/play_area.h"

namespace piecewise::levels {
namespace {

// Of the 10.8 units the portrait view shows, the row keeps within the safe margins.
constexpr float kRowWidth = 9.84f;
// Six strips of 1.52 units and five of these gaps span 9.42 units, within kRowWidth.
constexpr float kStripGap = 0.06f;
constexpr float kCardGap = 0.14f;
constexpr int kStripPictureWidth = 912;  // 152 pixels a strip at the most strips
constexpr int kStripPictureHeight = 700;
constexpr int kStripMargin = 30;
// Six strips at this width fill kStripPictureWidth exactly. With more, the lower bound of the
// clamp in StripPictureSize would pass the upper one, which std::clamp does not allow.
constexpr int kLeastStripPixels = 152;
constexpr float kCardMostWidth = 2.4f;
constexpr float kCardAspect = 1.3f;  // height / width
constexpr float kRowY = 0.5f;

// A rounded card filled with a vertical blend from `top` to `bottom`, with a rim.
void Card(Image& img, Rgba top, Rgba bottom, Rgba rim, float rimWidth, float inset, float radius) {
  const float hw = img.width() / 2.0f - inset, hh = img.height() / 2.0f - inset;
  for (int y = 0; y < img.height(); ++y) {
    // 0 on the top row and 1 on the bottom one; a picture one row high would otherwise divide by
    // zero.
    const float t = img.height() > 1 ? static_cast<float>(y) / (img.height() - 1) : 0;
    Rgba fill{static_cast<std::uint8_t>(std::lround(top.r + (bottom.r - top.r) * t)),
              static_cast<std::uint8_t>(std::lround(top.g + (bottom.g - top.g) * t)),
              static_cast<std::uint8_t>(std::lround(top.b + (bottom.b - top.b) * t)),
              static_cast<std::uint8_t>(std::lround(top.a + (bottom.a - top.a) * t))};
    for (int x = 0; x < img.width(); ++x) {
      const float d = RoundedBox(x + 0.5f, y + 0.5f, img.width() / 2.0f, img.height() / 2.0f, hw,
                                 hh, radius);
      // d is the distance to the card's edge, negative inside. Pixels more than half a pixel
      // outside are left as they were, and those across the edge get part of the alpha below, so
      // the outline is smooth: at d = 0 the alpha is halved.
      if (d > 0.5f) continue;
      Rgba c = d > -rimWidth ? rim : fill;
      c.a = static_cast<std::uint8_t>(c.a * std::clamp(0.5f - d, 0.0f, 1.0f));
      img.at(x, y) = Over(img.at(x, y), c);
    }
  }
}

// The drawing cropped to its solid pixels and fitted into w x h, keeping its shape.
Image Fit(const Image& drawing, int w, int h) {
  const PixelRect solid = drawing.OpaqueBounds();
  // A drawing with no solid pixels has empty bounds and is used whole, which keeps the divisions
  // below from meeting a zero size.
  const Image cropped = solid.empty() ? drawing : drawing.Crop(solid);
  // The smaller ratio wins, and it may enlarge: 300 x 600 into 400 x 300 gives 0.5, so 150 x 300.
  const double s = std::min(static_cast<double>(w) / cropped.width(),
                            static_cast<double>(h) / cropped.height());
  return cropped.Resized(std::max(1, static_cast<int>(std::lround(cropped.width() * s))),
                         std::max(1, static_cast<int>(std::lround(cropped.height() * s))));
}

// Pixels that fall outside `onto` are dropped, so left and top may be negative; the rest are
// blended over what is there.
void Paste(Image& onto, const Image& what, int left, int top) {
  for (int y = 0; y < what.height(); ++y)
    for (int x = 0; x < what.width(); ++x)
      if (onto.Contains(left + x, top + y))
        onto.at(left + x, top + y) = Over(onto.at(left + x, top + y), what.at(x, y));
}

// A faint dark rim along every edge of a strip, so that neighbours read apart.
void Rim(Image& img, Rgba colour, int width) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const int edge = std::min({x, y, img.width() - 1 - x, img.height() - 1 - y});
      if (edge < width && img.at(x, y).a > 0) {
        Rgba c = colour;
        // Fades inward from the edge: with alpha 150 and width 3 the three outer rings get 150,
        // 100 and 50.
        c.a = static_cast<std::uint8_t>(c.a * (width - edge) / width);
        const std::uint8_t alpha = img.at(x, y).a;
        img.at(x, y) = Over(img.at(x, y), c);
        // Blending may raise the alpha, so the old one is put back and the strip's outline stays
        // as it was.
        img.at(x, y).a = alpha;
      }
    }
}

// Gentle backdrops for the strip pictures, top and bottom colours.
// Gentle backdrops for the strip pictures: a sky from top to horizon and a rolling ground
// whose line runs across every strip, so that neighbouring strips visibly join.
struct Backdrop {
  Rgba top, bottom, ground;
};
constexpr Backdrop kBackdrops[] = {
    {{120, 190, 240, 255}, {226, 242, 252, 255}, {132, 196, 110, 255}},  // summer day
    {{176, 160, 236, 255}, {240, 232, 252, 255}, {150, 128, 196, 255}},  // dusk
    {{150, 214, 200, 255}, {236, 248, 240, 255}, {104, 170, 120, 255}},  // misty meadow
    {{250, 170, 120, 255}, {255, 232, 200, 255}, {196, 150, 100, 255}},  // sunset over sand
};

// The ground: the lower part of the picture below a gently rolling line.
void Ground(Image& img, Rgba colour, double phase) {
  for (int x = 0; x < img.width(); ++x) {
    const double t = static_cast<double>(x) / img.width();
    // Two waves, one and a half and four across the picture, move the line by at most 0.055 of the
    // height around 0.78. In a picture 700 pixels high it stays between rows 507 and 585.
    const double line = img.height() * (0.78 + 0.04 * std::sin(t * 6.283 * 1.5 + phase) +
                                        0.015 * std::sin(t * 6.283 * 4.0 + 2 * phase));
    for (int y = 0; y < img.height(); ++y) {
      const double d = y - line;
      if (d < -1) continue;
      Rgba c = colour;
      // The first few pixels below the line are a darker shade of the ground, which draws its
      // edge; the alpha rises from 0 to full over the pixel above the line.
      if (d < 4) c = {static_cast<std::uint8_t>(colour.r * 0.8), static_cast<std::uint8_t>(colour.g * 0.8),
                      static_cast<std::uint8_t>(colour.b * 0.8), 255};
      c.a = static_cast<std::uint8_t>(255 * std::clamp(d + 1, 0.0, 1.0));
      img.at(x, y) = Over(img.at(x, y), c);
    }
  }
}

std::optional<Image> Read(const LevelRecipe& recipe, const std::filesystem::path& root,
                          const std::string& picture, const char* field, std::string& error) {
  // On failure `error` names the recipe file, the field and the picture, and the result is empty;
  // on success `error` is left alone.
  std::string why;
  auto image = ReadImage(root / "sprites" / (picture + ".png"), &why);
  if (!image) error = recipe.file + ": " + field + ": " + picture + ": " + why;
  return image;
}

// Where copies of a drawing stand on a count card: centres as shares of the inner box.
std::vector<std::pair<float, float>> CountSpots(int count) {
  switch (count) {
    case 1: return {{0.5f, 0.5f}};
    case 2: return {{0.5f, 0.27f}, {0.5f, 0.73f}};
    case 3: return {{0.5f, 0.2f}, {0.5f, 0.5f}, {0.5f, 0.8f}};
    case 4: return {{0.27f, 0.3f}, {0.73f, 0.3f}, {0.27f, 0.7f}, {0.73f, 0.7f}};
    case 5: return {{0.27f, 0.2f}, {0.73f, 0.2f}, {0.5f, 0.5f}, {0.27f, 0.8f}, {0.73f, 0.8f}};
    default: {
      std::vector<std::pair<float, float>> spots;
      // Two columns filled row by row. Seven copies need 4 rows, and the last one stands alone on
      // the left at 3.5 / 4 = 0.875 of the height.
      const int rows = (count + 1) / 2;
      for (int k = 0; k < count; ++k)
        spots.push_back({k % 2 ? 0.73f : 0.27f, (k / 2 + 0.5f) / static_cast<float>(rows)});
      return spots;
    }
  }
}

Image BlankCard(int w, int h) {
  Image card(w, h);
  Card(card, {255, 255, 255, 255}, {244, 246, 250, 255}, {120, 128, 150, 255}, 3.0f, 1.0f,
       std::min(w, h) * 0.12f);
  return card;
}

}  // namespace

float RowLayout::SlotX(int index) const {
  // The whole row is centred on x = 0. Three pieces 2.4 wide with gaps of 0.14 span 7.48, so their
  // centres are -2.54, 0 and 2.54.
  const float span = pieceWidth * pieces + gap * (pieces - 1);
  return -span / 2 + pieceWidth / 2 + (pieceWidth + gap) * static_cast<float>(index);
}

PixelSize2 StripPictureSize(int strips, int drawingWidth, int drawingHeight) {
  PixelSize2 size{kStripPictureWidth, kStripPictureHeight};
  // Without a usable size or strip count the full picture size is the answer, and the divisions
  // below are not reached.
  if (drawingWidth <= 0 || drawingHeight <= 0 || strips <= 0) return size;
  // The drawing as large as the picture allows, with a margin of backdrop around it; the
  // picture no wider than the drawing needs, but wide enough for every strip.
  const double s = std::min(static_cast<double>(kStripPictureWidth - 2 * kStripMargin) / drawingWidth,
                            static_cast<double>(kStripPictureHeight - 2 * kStripMargin) / drawingHeight);
  const int w = static_cast<int>(std::lround(drawingWidth * s)) + 2 * kStripMargin;
  const int h = static_cast<int>(std::lround(drawingHeight * s)) + 2 * kStripMargin;
  // A narrow drawing is given extra backdrop: 200 x 800 scales to 160 x 640, 220 wide with
  // margins, but five strips raise that to 760.
  size.width = std::clamp(w, kLeastStripPixels * strips, kStripPictureWidth);
  // Trims the width to a multiple of the strips, so that all are equally wide: 700 for three
  // strips becomes 699. The result can't fall below the least width, itself a multiple.
  size.width -= size.width % strips;
  size.height = std::min(h, kStripPictureHeight);
  return size;
}

RowLayout RowLayoutOf(const RowOrderRecipe& r) {
  RowLayout l;
  l.pieces = r.pieces;
  l.y = kRowY;
  if (r.strips()) {
    // Whole-number division, so a strip is a whole count of pixels wide: 912 / 5 gives 182, or
    // 1.82 units.
    l.pieceWidth = static_cast<float>(kStripPictureWidth / r.pieces) / kPixelsPerUnit;
    l.pieceHeight = static_cast<float>(kStripPictureHeight) / kPixelsPerUnit;
    l.gap = kStripGap;
  } else {
    l.gap = kCardGap;
    const float w = std::min(kCardMostWidth, (kRowWidth - l.gap * (r.pieces - 1)) / r.pieces);
    // Rounded down to whole pixels so that the row can't outgrow kRowWidth. Six cards have (9.84 -
    // 0.70) / 6 = 1.523 units each, which becomes 1.52 wide and 1.98 high.
    l.pieceWidth = std::floor(w * kPixelsPerUnit) / kPixelsPerUnit;
    l.pieceHeight = std::round(l.pieceWidth * kCardAspect * kPixelsPerUnit) / kPixelsPerUnit;
  }
  return l;
}

RowLayout RowLayoutOf(const RowOrderRecipe& r, const LevelArt& art) {
  RowLayout l = RowLayoutOf(r);
  // The first entry is a piece of the row because MakeRowOrderArt adds the shadow and the slot
  // after them; with no art the planned size stands.
  if (!art.pieces.empty()) {
    l.pieceWidth = art.pieces.front().size.x;
    l.pieceHeight = art.pieces.front().size.y;
  }
  return l;
}

LevelArt MakeRowOrderArt(const LevelRecipe& recipe, const std::filesystem::path& root) {
  LevelArt art;
  const RowOrderRecipe& r = recipe.as<RowOrderRecipe>();
  RowLayout l = RowLayoutOf(r);
  const std::string folder = LevelSpriteFolder(recipe.name);
  std::optional<Image> stripDrawing;
  if (r.strips()) {
    stripDrawing = Read(recipe, root, r.picture, "picture", art.error);
    if (!stripDrawing) return art;
    // Measured by the same solid bounds that Fit crops to later, so the drawing fills the picture
    // sized for it here.
    const PixelRect solid = stripDrawing->OpaqueBounds();
    const PixelSize2 size = StripPictureSize(r.pieces, solid.empty() ? stripDrawing->width() : solid.w,
                                             solid.empty() ? stripDrawing->height() : solid.h);
    l.pieceWidth = static_cast<float>(size.width / r.pieces) / kPixelsPerUnit;
    l.pieceHeight = static_cast<float>(size.height) / kPixelsPerUnit;
  }
  // Rounded, not cut off: a size such as 1.52 has no exact float, and truncating could lose a
  // pixel.
  const int w = static_cast<int>(std::lround(l.pieceWidth * kPixelsPerUnit));
  const int h = static_cast<int>(std::lround(l.pieceHeight * kPixelsPerUnit));
  // Reads the layout by reference, so the strips' true size must be in `l` before the first call.
  // Sprite names count from 1, so k = 0 is piece_1. The size is taken before the image is moved
  // away.
  auto add = [&](Image image, int k) {
    PieceArt piece;
    piece.sprite = folder + "/piece_" + std::to_string(k + 1);
    piece.size = {image.width() / kPixelsPerUnit, image.height() / kPixelsPerUnit};
    piece.solved = {l.SlotX(k), l.y};
    piece.image = std::move(image);
    art.pieces.push_back(std::move(piece));
  };

  if (r.strips()) {
    const Image* drawing = &*stripDrawing;
    const int pw = w * r.pieces, ph = h;
    Image picture(pw, ph);
    // The seed picks the backdrop, and below it also shifts the hills. Seed 3 gives (3 + 3) % 4 =
    // 2. Adding a backdrop changes which one most existing seeds get.
    const Backdrop& b = kBackdrops[(recipe.seed + 3) % std::size(kBackdrops)];
    // With no rim, inset or rounding the card is a plain blend over the whole picture.
    Card(picture, b.top, b.bottom, {110, 118, 140, 255}, 0.0f, 0.0f, 0.0f);
    Ground(picture, b.ground, static_cast<double>(recipe.seed));
    const Image fitted = Fit(*drawing, pw - 2 * kStripMargin, ph - 2 * kStripMargin);
    Paste(picture, fitted, (pw - fitted.width()) / 2, (ph - fitted.height()) / 2);
    PictureCuts cuts = CutStrips(picture, r.pieces);
    if (!cuts.ok()) {
      art.error = recipe.file + ": pieces: " + cuts.error;
      return art;
    }
    for (int k = 0; k < r.pieces; ++k) {
      Image strip = cuts.pieces[static_cast<std::size_t>(k)].image;
      // Done after the cut, so that each strip has a rim of its own; on the whole picture it would
      // mark only the outer border.
      Rim(strip, {40, 44, 60, 150}, 3);
      add(std::move(strip), k);
    }
  } else if (r.rule == "size") {
    for (int k = 0; k < r.pieces; ++k) {
      // One picture a card, in the recipe's order, which is therefore the order of the solved row.
      auto drawing = Read(recipe, root, r.pictures[static_cast<std::size_t>(k)], "pictures", art.error);
      if (!drawing) return art;
      Image card = BlankCard(w, h);
      // Smallest first: each drawing stands on the card's floor, growing along the row.
      const float share = 0.45f + 0.53f * static_cast<float>(k) / static_cast<float>(r.pieces - 1);
      // The share runs from 0.45 for the first card to 0.98 for the last; four cards get 0.45,
      // 0.63, 0.80 and 0.98. The divisor above needs at least two pieces.
      const int box = static_cast<int>((w - 24) * share);
      const Image fitted = Fit(*drawing, box, box);
      // The drawing's lower edge does not depend on its size, so all stand on one floor: row 254
      // on a card of 240 x 312.
      Paste(card, fitted, (w - fitted.width()) / 2, h - 22 - fitted.height() - (h - w) / 2);
      add(std::move(card), k);
    }
  } else {
    // Read once, since every card repeats the same drawing.
    auto drawing = Read(recipe, root, r.picture, "picture", art.error);
    if (!drawing) return art;
    for (int k = 0; k < r.pieces; ++k) {
      Image card = BlankCard(w, h);
      const auto spots = CountSpots(k + 1);
      const int innerW = w - 28, innerH = h - 28;
      // Rows and columns must agree with CountSpots, or copies would overlap: 2 and 3 copies stand
      // in one column, 4 in two rows, 5 and 6 in three, 7 in four.
      const int rows = k + 1 <= 1 ? 1 : (k + 1 <= 3 ? k + 1 : (k + 2) / 2);
      const int cols = k + 1 <= 3 ? 1 : 2;
      // Nine tenths of a cell leaves air between copies. Three copies on a 240 x 312 card have 284
      // / 3 = 94 pixels of height each and are drawn within 84.
      const int side = std::min(innerW / cols, innerH / rows) * 9 / 10;
      const Image fitted = Fit(*drawing, side, side);
      for (const auto& [sx, sy] : spots)
        Paste(card, fitted, 14 + static_cast<int>(sx * innerW) - fitted.width() / 2,
              14 + static_cast<int>(sy * innerH) - fitted.height() / 2);
      add(std::move(card), k);
    }
  }

  // The slot under each piece: a faint rounded well, a little larger than the piece.
  const int pad = 10;
  // Sized from the piece's own w and h, so it follows the strips' true size as well.
  Image slot(w + 2 * pad, h + 2 * pad);
  Card(slot, {255, 255, 255, 70}, {255, 255, 255, 50}, {255, 255, 255, 160}, 3.0f, 1.0f,
       std::min(w, h) * 0.12f);
  // The shadow under a lifted piece: soft, dark, the piece's shape.
  const int blur = 14;
  // The margin gives the soft edge room to fade out before the image ends.
  Image shadow(w + 2 * blur, h + 2 * blur);
  for (int y = 0; y < shadow.height(); ++y)
    for (int x = 0; x < shadow.width(); ++x) {
      const float d = RoundedBox(x + 0.5f, y + 0.5f, shadow.width() / 2.0f, shadow.height() / 2.0f,
                                 w / 2.0f - 4, h / 2.0f - 4, 8);
      // Full up to 7 pixels inside the edge and gone 7 pixels outside it. Squaring makes it fall
      // off faster: the alpha is 90 inside, 23 on the edge and 0 beyond.
      const float a = std::clamp(1 - (d + blur / 2.0f) / blur, 0.0f, 1.0f);
      shadow.at(x, y) = {20, 24, 40, static_cast<std::uint8_t>(std::lround(90 * a * a))};
    }
  PieceArt shade;
  shade.sprite = folder + "/shadow";
  shade.size = {shadow.width() / kPixelsPerUnit, shadow.height() / kPixelsPerUnit};
  shade.image = std::move(shadow);
  // The shadow and the slot follow the row's pieces in this order, at indices r.pieces and
  // r.pieces + 1. Neither has a solved place set.
  art.pieces.push_back(std::move(shade));

  PieceArt well;
  well.sprite = folder + "/slot";
  well.size = {slot.width() / kPixelsPerUnit, slot.height() / kPixelsPerUnit};
  well.image = std::move(slot);
  art.pieces.push_back(std::move(well));
  return art;
}

}  // namespace piecewise::levels
