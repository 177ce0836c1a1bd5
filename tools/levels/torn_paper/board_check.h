#pragma once
// What a torn-paper level must keep to as it lies at the start, asked of the built level by
// `levels check` and of a new scatter by the builder: every piece is one scrap, the
// finished picture spans most of the play area's width and lies inside it, every scattered
// piece lies inside it too, and no piece is more than a tenth hidden under the others.

#include <string>
#include <vector>

#include "engine/math.h"
#include "tools/levels/image.h"
#include "tools/levels/torn_paper/cover_grid.h"

namespace piecewise::levels {

struct BoardPiece {
  std::string name;              // "Piece_03", for the message
  const Image* image = nullptr;  // its sprite, at the tools' pixels a unit
  engine::Vec2 solved;           // its centre in the finished picture
  Pose scattered;                // where it lies at the start
};

// The first rule broken, said for the player's eyes ("Piece_03 is 14% hidden under other
// pieces; at most 10% may be"); empty when every rule holds.
std::string BoardFault(const std::vector<BoardPiece>& pieces);

}  // namespace piecewise::levels
