#pragma once
// Which piece every pixel of a picture goes to. The picture's drawing is covered by a grid
// of cells whose corners are jittered and whose borders are torn lines; a few neighbouring
// cells are joined when the piece count does not fill a grid. Each pixel belongs to exactly
// one piece, so the pieces together are the picture with nothing missing or doubled.

#include <vector>

#include "tools/levels/image.h"
#include "tools/levels/level_random.h"

namespace piecewise::levels {

struct GridPlan {
  int columns = 1, rows = 1;
  int joins = 0;  // neighbouring cell pairs made one piece: columns * rows - joins pieces
  constexpr bool operator==(const GridPlan&) const = default;
};

// The grid closest to square cells over an area of width x height for the piece count,
// joining at most two pairs of cells.
GridPlan PlanGrid(int pieces, double width, double height);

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

// Tears an image of width x height whose drawing lies in `frame` into the plan's pieces,
// numbered in reading order of their first cell.
TearMap TearApart(int width, int height, const PixelRect& frame, const GridPlan& plan,
                  LevelRandom& random);

}  // namespace piecewise::levels
