#pragma once
// Which piece every pixel of a picture goes to. Sites spread over the drawing split it into
// cells, each pixel to its nearest site, and every border between two cells is torn once
// and shared by both. Each pixel belongs to exactly one piece, so the pieces together are
// the picture with nothing missing or doubled.

#include <vector>

#include "tools/levels/image.h"
#include "tools/levels/level_random.h"
#include "tools/levels/torn_paper/torn_line.h"

namespace piecewise::levels {

class TearMap {
 public:
  TearMap(int width, int height, int pieces, std::vector<int> labels)
      : width_(width), height_(height), pieces_(pieces), labels_(std::move(labels)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int pieces() const { return pieces_; }
  // The piece of pixel x, y; -1 outside the picture.
  int at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return labels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
  }

 private:
  int width_, height_, pieces_;
  std::vector<int> labels_;
};

// Pieces are numbered in reading order of their sites: top rows first, left to right.
std::vector<Point> ReadingOrder(std::vector<Point> sites, double rowHeight);

// Tears the picture into one piece per site; the cells are cut inside `frame` (the
// drawing's bounds with a margin). Every piece then is one scrap, unless the drawing
// itself falls apart there (see MergeIslands).
TearMap TearApart(const Image& picture, const PixelRect& frame, const std::vector<Point>& sites,
                  LevelRandom& random);

}  // namespace piecewise::levels
