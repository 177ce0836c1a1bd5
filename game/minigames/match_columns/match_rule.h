#pragma once
// The two ways a column-matching level is won, as a plain judgement over the kinds the
// columns hold, so that the controller and the level tools' search read one rule.
//   PARALLEL:    every column holds two items of one kind.
//   COLOR_ORDER: as PARALLEL, and the kinds along the top row change by exactly one from
//                each column to the next (rising or falling).

#include <optional>
#include <vector>

namespace piecewise {

enum class MG10CheckWinType { COLOR_ORDER = 0, PARALLEL = 1 };

// What one column holds: the kind of its top and bottom item, none for a free zone.
struct MG10ColumnKinds {
  std::optional<int> top;
  std::optional<int> bottom;
};

struct MG10Verdict {
  bool won = false;
  int failedColumn = -1;          // the first column that fails; -1 when won
  std::optional<int> failedKind;  // its top item's kind, when it has one
};

// Every column from the first is judged: none is left out of either rule.
MG10Verdict JudgeColumns(const std::vector<MG10ColumnKinds>& columns, MG10CheckWinType rule);

}  // namespace piecewise
