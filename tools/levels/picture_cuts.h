#pragma once
// Straight cuts of a picture: an r x c grid of tiles, n vertical strips side by side, or n
// horizontal bands one above the other. Every pixel lands in exactly one piece, and the
// pieces differ in size by at most one pixel. Each piece becomes its own sprite and keeps
// the place it was cut from, so a level can record where it belongs.

#include <string>
#include <vector>

#include "engine/math.h"
#include "tools/levels/image.h"
#include "tools/levels/level_art.h"

namespace piecewise::levels {

struct PictureCut {
  Image image;
  PixelRect rect;  // where the piece sits in the picture
  int row = 0;     // from the top
  int column = 0;  // from the left
};

struct PictureCuts {
  std::vector<PictureCut> pieces;  // row by row from the top, each row from the left
  int rows = 0, columns = 0;
  std::string error;  // why the picture cannot be cut so; empty when cut
  bool ok() const { return error.empty(); }
};

// Refused (with the reason) for fewer than one row or column, or more than the picture
// has pixels that way.
PictureCuts CutGrid(const Image& picture, int rows, int columns);
PictureCuts CutStrips(const Image& picture, int strips);  // 1 row, `strips` columns
PictureCuts CutBands(const Image& picture, int bands);    // `bands` rows, 1 column

// The pieces as sprites "<folder>/<stem>_1".. in cut order, each with its centre where the
// solved picture, centred on `pictureCentre`, has it (world units).
std::vector<PieceArt> CutsAsArt(PictureCuts cuts, int pictureWidth, int pictureHeight,
                                const std::string& folder, const std::string& stem,
                                engine::Vec2 pictureCentre);

}  // namespace piecewise::levels
