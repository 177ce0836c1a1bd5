#pragma once
// A search for the moves that sort a pair-sorting board: each zone a row of slots holding a
// kind (from 1) or 0 for a free slot. A move takes the item of one slot to the first free
// slot of another zone. The board is sorted when every zone is empty or holds one kind in
// every slot (zones of under two slots always count as sorted).

#include <optional>
#include <vector>

namespace piecewise::levels {

using PairBoard = std::vector<std::vector<int>>;

struct PairMove {
  int zone = 0;  // the item's zone
  int slot = 0;  // and slot
  int to = 0;    // the zone it goes to (its first free slot)
};

bool PairsSorted(const PairBoard& board);
// The board after the move (unchanged when the move is not allowed).
PairBoard AfterMove(const PairBoard& board, const PairMove& move);
// A short way to sort the board (empty when it is sorted already); none when no way is
// found within `mostStates` boards looked at.
std::optional<std::vector<PairMove>> SolvePairs(const PairBoard& board, int mostStates = 200000);

}  // namespace piecewise::levels
