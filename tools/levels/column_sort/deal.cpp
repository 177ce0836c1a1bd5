/*
 * Shuffles a recipe's items, drops them one by one into random columns with room, and hands each
 * board to the solver until one passes. One generator runs through all the attempts, so a change
 * in how many numbers a draw takes also changes the later deals of a seed. The solver's way leaves
 * with the board it belongs to; when the tries run out, an error text leaves instead.
 */
#include "tools/levels/column_sort/deal.h"

#include <algorithm>

#include "tools/levels/level_random.h"

namespace piecewise::levels {
namespace {

constexpr std::uint64_t kArrangementStream = 201;

// The items must fit: with kinds * perKind above columns() * capacity, `room` would end up empty
// and indexing it would be out of range. With 3 kinds of 3, capacity 3 and 1 spare, 9 items go
// into 12 slots.
std::vector<std::vector<int>> DrawDeal(const ColumnSortRecipe& r, LevelRandom& random) {
  std::vector<int> items;
  for (int k = 1; k <= r.kinds; ++k)
    items.insert(items.end(), static_cast<std::size_t>(r.perKind), k);
  Shuffle(items, random);
  std::vector<std::vector<int>> columns(static_cast<std::size_t>(r.columns()));
  for (int kind : items) {
    std::vector<std::size_t> room;
    for (std::size_t c = 0; c < columns.size(); ++c)
      if (static_cast<int>(columns[c].size()) < r.capacity) room.push_back(c);
    columns[room[static_cast<std::size_t>(random.Int(0, static_cast<int>(room.size())))]].push_back(
        kind);
  }
  return columns;
}

}  // namespace

ColumnSortDeal DealColumns(const LevelRecipe& recipe) {
  const ColumnSortRecipe& r = recipe.as<ColumnSortRecipe>();
  LevelRandom random(recipe.seed, kArrangementStream);
  const std::vector<int> capacity(static_cast<std::size_t>(r.columns()), r.capacity);
  int fewestSeen = -1, mostSeen = -1;
  for (int attempt = 0; attempt < kDealTries; ++attempt) {
    ColumnSortDeal deal;
    deal.columns = DrawDeal(r, random);
    if (ColumnsSorted(deal.columns)) continue;
    if (!r.hasBand()) {
      // The tutorial shows the first move of a shortest way, so it pays for the exact search;
      // other levels need just proof that some way exists, and fewestMoves stays -1.
      auto way =
          r.tutorial ? ShortestSort(deal.columns, capacity) : SolveColumns(deal.columns, capacity);
      if (!way) continue;
      deal.way = std::move(*way);
      if (r.tutorial) deal.fewestMoves = static_cast<int>(deal.way.size());
      return deal;
    }
    auto shortest = ShortestSort(deal.columns, capacity);
    if (!shortest) continue;
    const int moves = static_cast<int>(shortest->size());
    // Counted before the band is tested, so that refused deals show up in the error. The -1 needs
    // its own case here, as std::min would keep it; std::max replaces it by itself.
    fewestSeen = fewestSeen < 0 ? moves : std::min(fewestSeen, moves);
    mostSeen = std::max(mostSeen, moves);
    if (moves < r.fewestLeast || moves > r.fewestMost) continue;
    deal.way = std::move(*shortest);
    deal.fewestMoves = moves;
    return deal;
  }
  ColumnSortDeal failed;
  const std::string tries =
      "none of " + std::to_string(kDealTries) + " deals of seed " + std::to_string(recipe.seed);
  if (!r.hasBand()) {
    failed.error = recipe.file + ": seed: " + tries + " is both unsorted and sortable";
  } else {
    failed.error = recipe.file + ": fewestMoves: " + tries + " takes " +
                   std::to_string(r.fewestLeast) + " to " + std::to_string(r.fewestMost) +
                   " moves at fewest" +
                   (fewestSeen < 0 ? std::string(" (none could be sorted)")
                                   : " (they took " + std::to_string(fewestSeen) + " to " +
                                         std::to_string(mostSeen) + ")") +
                   "; widen the band or try another seed";
  }
  return failed;
}

}  // namespace piecewise::levels
