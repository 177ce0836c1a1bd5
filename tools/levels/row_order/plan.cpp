/*
 * Solves a row from left to right: each move fills the first wrong place with a picture from
 * further on, so the places before it stay right and the counting loop ends.
 */
#include "tools/levels/row_order/plan.h"

namespace piecewise::levels {

std::optional<RowMove> NextRowMove(const std::vector<int>& types, const std::vector<int>& solution) {
  for (std::size_t k = 0; k < types.size() && k < solution.size(); ++k) {
    if (types[k] == solution[k]) continue;
    for (std::size_t j = k + 1; j < types.size(); ++j)
      if (types[j] == solution[k]) return RowMove{static_cast<int>(j), static_cast<int>(k)};
    return std::nullopt;
  }
  return std::nullopt;
}

std::vector<int> AfterRowMove(std::vector<int> types, RowMove move) {
  const auto from = static_cast<std::ptrdiff_t>(move.from);
  const int picture = types[static_cast<std::size_t>(move.from)];
  types.erase(types.begin() + from);
  types.insert(types.begin() + static_cast<std::ptrdiff_t>(move.to), picture);
  return types;
}

// With {1, 2, 0} against {0, 1, 2}, the 0 goes from index 2 to 0, the others shift right, and the
// count is 1.
int RowMovesToSolve(std::vector<int> types, const std::vector<int>& solution) {
  int moves = 0;
  while (auto move = NextRowMove(types, solution)) {
    types = AfterRowMove(std::move(types), *move);
    ++moves;
  }
  return moves;
}

}  // namespace piecewise::levels
