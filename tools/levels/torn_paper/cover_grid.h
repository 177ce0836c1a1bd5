#pragma once
// How much of each scattered piece the others hide, measured on the pieces' own pixels and
// not on their boxes: the screen in small square cells, each knowing which pieces cover it.
// A piece covers a cell when the piece's pixel at the cell's centre is at least half opaque.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "tools/levels/image.h"

namespace piecewise::levels {

// A scattered piece never has more than this share of its area hidden under other pieces:
// the player sees every piece for what it is.
constexpr float kMostHiddenShare = 0.10f;

struct Pose {
  engine::Vec2 position;
  float tilt = 0;  // degrees, counter-clockwise
};

class CoverGrid {
 public:
  static constexpr float kCell = 0.05f;  // world units: five sprite pixels

  // `area`: the world rectangle the cells cover; a piece's pixels outside it are not counted.
  CoverGrid(const engine::Rect& area, int pieces);

  // What laying `image` (a piece sprite, at the tools' pixels a unit) at `pose` would do:
  // the cells it covers, how many of them others cover already, and for every piece laid so
  // far how many of its cells it would newly hide.
  struct Probe {
    int cells = 0, hidden = 0;
    std::vector<int> newlyHidden;
  };
  Probe Try(const Image& image, const Pose& pose) const;
  // Whether the piece could be laid so with no piece, itself included, hidden beyond the
  // most share.
  bool Allows(const Probe& probe) const;
  void Lay(int piece, const Image& image, const Pose& pose);

  // The share of a laid piece's cells that another piece covers too.
  float HiddenShare(int piece) const;

 private:
  template <class Visit>
  void Cover(const Image& image, const Pose& pose, const Visit& visit) const;

  engine::Rect area_;
  int columns_, rows_;
  std::vector<std::uint32_t> cells_;  // a bit a piece
  std::vector<int> own_, hidden_;     // a piece's cells, and those of them another covers
};

}  // namespace piecewise::levels
