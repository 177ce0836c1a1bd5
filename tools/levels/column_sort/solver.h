#pragma once
// A way to sort a column-sorting board: moves of a top item onto another column with room,
// ending with every column of one kind and no kind in two columns. Best first by the moves
// made plus a weighted lower bound of the moves left, with the boards seen remembered (as
// multisets of columns, since columns alike are alike); it gives up after a bounded search.

#include <optional>
#include <vector>

namespace piecewise::levels {

struct SortMove {
  int from = 0, to = 0;
  bool operator==(const SortMove&) const = default;
};

// columns: kinds bottom first; capacity: slots of each column.
std::optional<std::vector<SortMove>> SolveColumns(std::vector<std::vector<int>> columns,
                                                  const std::vector<int>& capacity,
                                                  int mostBoards = 200000);
bool ColumnsSorted(const std::vector<std::vector<int>>& columns);

// The fewest moves that sort the board, and one way that takes them: a search that only
// ever stops at the shortest way, led by a bound that never overestimates the moves left
// (each item resting on another kind must move, and of the columns standing on one kind
// all but the tallest must be emptied). None when the board cannot be sorted or the
// search gave up after `mostBoards` boards.
std::optional<std::vector<SortMove>> ShortestSort(std::vector<std::vector<int>> columns,
                                                  const std::vector<int>& capacity,
                                                  int mostBoards = 400000);

}  // namespace piecewise::levels
