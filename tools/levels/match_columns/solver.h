#pragma once
// A search for the moves that win a column-matching board: best first over arrangements,
// one move carrying an item from its zone to a free zone, guided by how many items stand
// away from a zone of their kind in the solution.

#include <optional>
#include <vector>

#include "game/minigames/match_columns/match_rule.h"

namespace piecewise::levels {

struct MatchBoard {
  std::vector<int> kinds;   // the kind in each zone, 0 for a free zone
  std::vector<int> homes;   // the kind each zone holds in the solution, 0 for none
  std::vector<int> top;     // zone index of each column's top zone
  std::vector<int> bottom;  // and of its bottom zone
  MG10CheckWinType rule = MG10CheckWinType::PARALLEL;
};

struct MatchMove {
  int from = 0;  // zone indices
  int to = 0;
};

bool BoardWon(const MatchBoard& board, const std::vector<int>& kinds);
// The moves that win the board, none when no way was found within the search's bound.
std::optional<std::vector<MatchMove>> SolveMatch(const MatchBoard& board);

}  // namespace piecewise::levels
