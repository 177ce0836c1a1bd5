/*
 * Turns one picture into the pieces of a turn-upright level: a board, a small preview of the
 * whole, and one round part per grid cell. The picture is first fitted to a canvas of exactly rows
 * x columns cells, from which both the preview and the parts are taken. Each part is measured to
 * decide whether the player can tell its turns apart, and the answer is kept in its sprite name,
 * which the functions at the end read back. The board comes first in the list but is painted last,
 * when the centres of its sockets are known.
 */
#include "tools/levels/turn_upright/art.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/picture_turns.h"
#include "tools/levels/play_area.h"

namespace piecewise::levels {
namespace {

constexpr Rgba kPaper{255, 249, 238, 255};
constexpr Rgba kRim{148, 108, 76, 255};
constexpr Rgba kBoard{226, 206, 178, 255};
constexpr Rgba kBoardEdge{176, 140, 104, 255};
constexpr Rgba kSocket{196, 172, 142, 255};
// RoundPart paints the rim this wide, and DiscDrawing and DrawnShare leave the same ring out of
// their measuring, so all three must use one value.
constexpr float kRimPixels = 5;
constexpr int kBoardMargin = 34;
constexpr float kBoardCorner = 44;

// The clamp lets callers pass a plain distance in pixels as the share: 0.5 pixels inside an edge
// gives half strength, 3 pixels inside gives full strength.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0)));
}

// The alpha of the lower colour stays, so shapes are painted opaque first and get their soft edge
// as the last step.
Rgba OverKeepingAlpha(Rgba under, Rgba over) {
  const double t = over.a / 255.0;
  return {Mix(under.r, over.r, t), Mix(under.g, over.g, t), Mix(under.b, over.b, t), under.a};
}

// The picture, cropped to its drawing, shrunk to fit width x height keeping its shape, and
// centred on a clear canvas of that size.
Image FitToGrid(const Image& picture, int width, int height) {
  PixelRect drawn = picture.OpaqueBounds();
  // A wholly clear picture has no size to scale by, so it ends here as an empty canvas.
  if (drawn.empty()) return Image(width, height);
  const Image cropped = picture.Crop(drawn);
  // The smaller ratio wins so that both sides fit, and it may also enlarge: 400 x 200 on 600 x 600
  // takes min(1.5, 3) = 1.5, becomes 600 x 300 and starts 150 pixels down.
  const double scale = std::min(static_cast<double>(width) / cropped.width(),
                                static_cast<double>(height) / cropped.height());
  const int w = std::max(1, static_cast<int>(std::lround(cropped.width() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(cropped.height() * scale)));
  const Image shrunk = cropped.Resized(std::min(w, width), std::min(h, height));
  Image out(width, height);
  const int ox = (width - shrunk.width()) / 2, oy = (height - shrunk.height()) / 2;
  for (int y = 0; y < shrunk.height(); ++y)
    for (int x = 0; x < shrunk.width(); ++x) out.at(ox + x, oy + y) = shrunk.at(x, y);
  return out;
}

// The cell's drawing under the disc, clear outside the circle (for measuring only).
Image DiscDrawing(const Image& cell, int disc) {
  Image out(disc, disc);
  const int inset = (cell.width() - disc) / 2;
  const double c = disc / 2.0, r = disc / 2.0 - kRimPixels;
  for (int y = 0; y < disc; ++y)
    for (int x = 0; x < disc; ++x) {
      // Measured from the pixel's middle, hence the 0.5, so the circle lies evenly about the
      // centre.
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      if (d <= r && cell.Contains(x + inset, y + inset)) out.at(x, y) = cell.at(x + inset, y + inset);
    }
  return out;
}

// The whole picture small on a paper card with a rounded rim.
Image PreviewCard(const Image& fitted) {
  constexpr int kPad = 14;
  const PixelRect drawn = fitted.OpaqueBounds();
  const Image picture = drawn.empty() ? fitted : fitted.Crop(drawn);
  const int inner = kPreviewHeight - 2 * kPad;
  // The height is fixed and the width follows the picture's shape, at least one pixel; nothing
  // here caps a very wide picture.
  const int w = std::max(1, static_cast<int>(std::lround(picture.width() * static_cast<double>(inner) /
                                                          picture.height())));
  const Image small = picture.Resized(w, inner);
  Image card(w + 2 * kPad, kPreviewHeight);
  const double cw = card.width(), ch = card.height(), rc = 22;
  for (int y = 0; y < card.height(); ++y)
    for (int x = 0; x < card.width(); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // qx and qy tell how far the pixel lies beyond the centres of the corner circles, and are 0
      // between them. Halfway down the left edge px = 0.5 gives qx = 21.5 and outside = -0.5: rim
      // colour at half alpha. In the very corner both are 21.5, outside is about 8.4, and the
      // pixel stays clear.
      const double qx = std::max(std::max(rc - px, px - (cw - rc)), 0.0);
      const double qy = std::max(std::max(rc - py, py - (ch - rc)), 0.0);
      const double outside = std::hypot(qx, qy) - rc;
      if (outside >= 0) continue;
      Rgba p = outside > -3 ? kRim : kPaper;
      if (small.Contains(x - kPad, y - kPad)) p = OverKeepingAlpha(p, small.at(x - kPad, y - kPad));
      p.a = Mix(0, 255, -outside);
      card.at(x, y) = p;
    }
  return card;
}

}  // namespace

// Rows count downwards while world y grows upwards, so the row is subtracted. Of 3 rows, row 0
// lies one cell above the centre, row 1 on it and row 2 one below; 2 columns lie half a cell to
// either side.
engine::Vec2 UprightLayout::CellCentre(int row, int column, int rows, int columns) const {
  const float unit = static_cast<float>(cell) / kPixelsPerUnit;
  return {centre.x + (static_cast<float>(column) - (columns - 1) / 2.0f) * unit,
          centre.y + ((rows - 1) / 2.0f - static_cast<float>(row)) * unit};
}

UprightLayout LayoutUpright(int rows, int columns) {
  UprightLayout l;
  // The smallest of the three limits wins, which keeps cells square and the grid inside both its
  // width and its height. Counts below 1 are taken as 1 to avoid dividing by zero.
  l.cell = std::min({kUprightGridMostWidth / std::max(columns, 1),
                     kUprightGridMostHeight / std::max(rows, 1), kUprightMostCell});
  // Cells touch, so the gap between neighbouring discs comes wholly from making the disc smaller
  // than its cell.
  l.disc = l.cell - kUprightGap;
  return l;
}

// Layers go on in a fixed order: paper, drawing, rim, and the alpha of the outer edge last. For a
// disc of 100 pixels the rim starts to blend in 44 pixels from the centre, is full from 45, and
// the disc fades out between 49 and 50.
Image RoundPart(const Image& cell, int disc) {
  Image out(disc, disc);
  const int inset = (cell.width() - disc) / 2;
  const double c = disc / 2.0, outer = disc / 2.0, inner = outer - kRimPixels;
  for (int y = 0; y < disc; ++y)
    for (int x = 0; x < disc; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      if (d >= outer) continue;
      Rgba p = kPaper;
      if (cell.Contains(x + inset, y + inset)) p = OverKeepingAlpha(p, cell.at(x + inset, y + inset));
      // The rim, blended in over a pixel on its inner side so the circle reads smooth.
      if (d > inner - 1) p = OverKeepingAlpha(p, {kRim.r, kRim.g, kRim.b, Mix(0, 255, d - (inner - 1))});
      p.a = Mix(0, 255, outer - d);  // soft outer edge
      out.at(x, y) = p;
    }
  return out;
}

// Weighs by alpha, so a half-transparent drawing over the whole circle counts about 0.5, as does
// an opaque one over half of it. A disc with no room inside its rim gives 0.
double DrawnShare(const Image& cell, int disc) {
  const Image drawing = DiscDrawing(cell, disc);
  const double r = disc / 2.0 - kRimPixels;
  const double area = 3.14159265358979 * r * r * 255.0;
  return area > 0 ? static_cast<double>(drawing.AlphaSum()) / area : 0;
}

bool ShowsItsTurn(const Image& cell, int disc) {
  // On paper, as the player sees it: a drawing alike under a quarter or half turn would
  // look upright when it is not.
  Image seen = RoundPart(cell, disc);
  return !CompareTurns(seen).anyHidden();
}

LevelArt MakeTurnUprightArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  LevelArt art;
  const TurnUprightRecipe& r = recipe.as<TurnUprightRecipe>();
  std::string why;
  auto source = ReadImage(contentRoot / "sprites" / (r.picture + ".png"), &why);
  if (!source) {
    art.error = recipe.file + ": picture: " + r.picture + ": " + why;
    return art;
  }
  const UprightLayout l = LayoutUpright(r.rows, r.columns);
  const int width = l.cell * r.columns, height = l.cell * r.rows;
  const Image fitted = FitToGrid(*source, width, height);
  const std::string folder = LevelSpriteFolder(recipe.name);
  const float discUnits = static_cast<float>(l.disc) / kPixelsPerUnit;

  PieceArt board;
  board.sprite = folder + "/board";
  board.image = Image(width + 2 * kBoardMargin, height + 2 * kBoardMargin);
  board.size = {board.image.width() / kPixelsPerUnit, board.image.height() / kPixelsPerUnit};
  board.solved = l.centre;
  // Only its size and place are settled yet; the image stays clear until the sockets are known.
  art.pieces.push_back(std::move(board));

  PieceArt preview;
  preview.sprite = folder + "/preview";
  preview.image = PreviewCard(fitted);
  preview.size = {preview.image.width() / kPixelsPerUnit, preview.image.height() / kPixelsPerUnit};
  preview.solved = kPreviewCentre;
  art.pieces.push_back(std::move(preview));

  int turning = 0;
  std::vector<engine::Vec2> sockets;
  for (int row = 0; row < r.rows; ++row)
    for (int column = 0; column < r.columns; ++column) {
      const Image cell = fitted.Crop({column * l.cell, row * l.cell, l.cell, l.cell});
      // Numbered from 1, row by row: with 3 columns, row 1 and column 2 give 6. Turning and still
      // parts share the one count.
      const int k = row * r.columns + column + 1;
      // A part with too little drawing on it stays still, as does one whose turns cannot be told
      // apart.
      const bool turns = DrawnShare(cell, l.disc) >= kLeastDrawnShare && ShowsItsTurn(cell, l.disc);
      PieceArt part;
      part.sprite = folder + (turns ? "/disc_" : "/still_") + std::to_string(k);
      part.image = RoundPart(cell, l.disc);
      part.solved = l.CellCentre(row, column, r.rows, r.columns);
      part.size = {discUnits, discUnits};
      // Socket centres are in board pixels with y downwards, unlike part.solved in world units:
      // with cells of 200 pixels, column 1 lies at 34 + 200 + 100 = 334.
      sockets.push_back({static_cast<float>(kBoardMargin + column * l.cell + l.cell / 2.0),
                         static_cast<float>(kBoardMargin + row * l.cell + l.cell / 2.0)});
      art.pieces.push_back(std::move(part));
      turning += turns ? 1 : 0;
    }
  if (turning == 0) {
    art.error = recipe.file + ": picture: no part of " + r.picture + " cut " +
                std::to_string(r.rows) + " x " + std::to_string(r.columns) +
                " shows its turn; try fewer, larger parts";
    return art;
  }

  // The board: a rounded tray with a socket under every disc.
  Image& tray = art.pieces.front().image;
  const double w = tray.width(), h = tray.height(), rc = kBoardCorner;
  // Four pixels wider than the disc, so a ring of the socket shows around it.
  const double socket = l.disc / 2.0 + 4;
  for (int y = 0; y < tray.height(); ++y)
    for (int x = 0; x < tray.width(); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double qx = std::max(std::max(rc - px, px - (w - rc)), 0.0);
      const double qy = std::max(std::max(rc - py, py - (h - rc)), 0.0);
      const double outside = std::hypot(qx, qy) - rc;  // < 0 inside the rounded rectangle
      if (outside >= 0) continue;
      Rgba p = kBoard;
      if (outside > -4) p = kBoardEdge;
      for (engine::Vec2 s : sockets) {
        const double d = std::hypot(px - s.x, py - s.y);
        if (d < socket + 1) p = OverKeepingAlpha(p, {kSocket.r, kSocket.g, kSocket.b, Mix(0, 255, socket + 1 - d)});
      }
      p.a = Mix(0, 255, -outside);
      tray.at(x, y) = p;
    }
  return art;
}

bool IsTurningPartSprite(const std::string& sprite) {
  // Only the file name counts, not the folder: "disc_a/board" is no turning part, "a/disc_4" is.
  // The prefix must match the one MakeTurnUprightArt writes.
  return std::filesystem::path(sprite).filename().string().rfind("disc_", 0) == 0;
}

bool IsPreviewSprite(const std::string& sprite) {
  return std::filesystem::path(sprite).filename().string() == "preview";
}

bool IsBoardSprite(const std::string& sprite) {
  return std::filesystem::path(sprite).filename().string() == "board";
}

}  // namespace piecewise::levels
