/*
 * Cuts a picture into a grid of pieces and turns the pieces into sprites with their places in the
 * world. Strips and bands are grids of one row or one column, so CutGrid holds the checks and the
 * cutting for them too. CutsAsArt takes the cuts over and needs the size of the picture they came
 * from to find each centre.
 */
#include "tools/levels/picture_cuts.h"

#include "tools/levels/play_area.h"

namespace piecewise::levels {
namespace {

// The k-th of n edges across `length` pixels: whole pixels, spread as evenly as they go.
int Edge(int k, int n, int length) {
  // 10 pixels in 3 parts give edges 0, 3, 6 and 10, so widths 3, 3 and 4. The product is taken in
  // 64 bits to keep it from overflowing an int.
  return static_cast<int>((static_cast<long long>(k) * length) / n);
}

}  // namespace

PictureCuts CutGrid(const Image& picture, int rows, int columns) {
  PictureCuts out;
  out.rows = rows;
  out.columns = columns;
  if (picture.empty()) {
    out.error = "the picture is empty";
    return out;
  }
  if (rows < 1 || columns < 1) {
    out.error = "needs at least one row and one column (asked for " + std::to_string(rows) + " x " +
                std::to_string(columns) + ")";
    return out;
  }
  // With no more parts than pixels, each piece is at least one pixel wide and high.
  if (rows > picture.height() || columns > picture.width()) {
    out.error = "a " + std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
                " picture cannot be cut into " + std::to_string(rows) + " rows and " +
                std::to_string(columns) + " columns";
    return out;
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // A piece ends on the edge where its neighbour begins, which leaves no gap or overlap.
      const int x0 = Edge(c, columns, picture.width()), x1 = Edge(c + 1, columns, picture.width());
      const int y0 = Edge(r, rows, picture.height()), y1 = Edge(r + 1, rows, picture.height());
      PictureCut piece;
      piece.rect = {x0, y0, x1 - x0, y1 - y0};
      piece.image = picture.Crop(piece.rect);
      piece.row = r;
      piece.column = c;
      out.pieces.push_back(std::move(piece));
    }
  return out;
}

PictureCuts CutStrips(const Image& picture, int strips) {
  return CutGrid(picture, 1, strips);
}

PictureCuts CutBands(const Image& picture, int bands) {
  return CutGrid(picture, bands, 1);
}

std::vector<PieceArt> CutsAsArt(PictureCuts cuts, int pictureWidth, int pictureHeight,
                                const std::string& folder, const std::string& stem,
                                engine::Vec2 pictureCentre) {
  std::vector<PieceArt> out;
  for (std::size_t k = 0; k < cuts.pieces.size(); ++k) {
    PictureCut& cut = cuts.pieces[k];
    // Copied before the image is moved out; the centre is measured from the picture's middle, so a
    // 50 wide piece at x 0 of a 100 wide picture lies 25 pixels to its left.
    const PixelRect r = cut.rect;
    PieceArt art;
    art.sprite = folder + "/" + stem + "_" + std::to_string(k + 1);
    // Pixel rows run down the picture, world y runs up.
    art.solved = {
        TidyUnits(pictureCentre.x + (r.x + r.w / 2.0 - pictureWidth / 2.0) / kPixelsPerUnit),
        TidyUnits(pictureCentre.y - (r.y + r.h / 2.0 - pictureHeight / 2.0) / kPixelsPerUnit)};
    art.size = {r.w / kPixelsPerUnit, r.h / kPixelsPerUnit};
    art.image = std::move(cut.image);
    out.push_back(std::move(art));
  }
  return out;
}

}  // namespace piecewise::levels
