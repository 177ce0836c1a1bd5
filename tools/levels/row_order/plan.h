#pragma once
// Moves that put a row in order, one drag a move: take the picture that belongs at the
// first wrong place and drop it there. Read from the live row before each move, so the plan
// follows the row as it really is.

#include <optional>
#include <vector>

namespace piecewise::levels {

struct RowMove {
  int from = 0;  // child index of the picture taken
  int to = 0;    // child index it is dropped at
};

// The next move towards `solution` (a type per index) from `types`; none when in order or
// when no picture of the type wanted is left further on.
std::optional<RowMove> NextRowMove(const std::vector<int>& types, const std::vector<int>& solution);

// The row after a move: the picture taken out and put back at `to`.
std::vector<int> AfterRowMove(std::vector<int> types, RowMove move);

// How many moves NextRowMove takes to put the row in order.
int RowMovesToSolve(std::vector<int> types, const std::vector<int>& solution);

}  // namespace piecewise::levels
