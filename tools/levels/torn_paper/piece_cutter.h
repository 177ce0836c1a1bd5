#pragma once
// Cuts a picture into torn paper pieces: each piece is its own image, cropped to its solid
// pixels, with the place it was cut from and the outline it is picked up by.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/image.h"
#include "tools/levels/torn_paper/tear_map.h"
#include "tools/levels/torn_paper/torn_line.h"

namespace piecewise::levels {

struct CutPiece {
  Image image;
  PixelRect rect;              // where the image sits in the picture
  std::vector<Point> outline;  // in the piece image's pixels
};

struct CutResult {
  std::vector<CutPiece> pieces;  // in reading order of where they sit
  std::string error;             // empty when the picture could be cut
  bool ok() const { return error.empty(); }
};

// The same picture, count and seed always give the same pieces. Specks of the drawing (a
// part apart from the rest holding next to nothing of it) are left out. A cut that would
// leave a piece with next to nothing of the drawing, or a piece in two scraps, is torn
// again another way; a picture that cannot be cut into that many fair whole pieces is
// refused with the reason.
CutResult CutPicture(const Image& picture, int pieces, std::uint64_t seed);

}  // namespace piecewise::levels
