#pragma once
// The stored arrangement of a column-sorting level: a seeded deal, drawn again and again
// (always the same draws for the same seed) until one is not sorted yet and can be sorted,
// and, when the recipe gives a band of fewest moves, until a shortest way to sort it takes
// a number of moves inside the band.

#include <string>
#include <vector>

#include "tools/levels/column_sort/recipe.h"
#include "tools/levels/column_sort/solver.h"
#include "tools/levels/level_recipe.h"

namespace piecewise::levels {

// Deals drawn at most before the recipe is refused.
constexpr int kDealTries = 200;

struct ColumnSortDeal {
  std::vector<std::vector<int>> columns;  // kinds (from 1) by column, bottom first
  std::vector<SortMove> way;              // a way to sort it; a shortest one with a band
  int fewestMoves = -1;                   // the way's length when it is a shortest one
  std::string error;                      // naming the recipe; empty when dealt
  bool ok() const { return error.empty(); }
};

ColumnSortDeal DealColumns(const LevelRecipe& recipe);

}  // namespace piecewise::levels
