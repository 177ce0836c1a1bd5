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

}  // namespace piecewise::levels
