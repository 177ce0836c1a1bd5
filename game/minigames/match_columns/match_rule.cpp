/*
 * Judges columns in order and stops at the first failure, so the verdict names that column; an
 * empty list wins.
 */
#include "game/minigames/match_columns/match_rule.h"

#include <cstdlib>

namespace piecewise {

MG10Verdict JudgeColumns(const std::vector<MG10ColumnKinds>& columns, MG10CheckWinType rule) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const MG10ColumnKinds& c = columns[i];
    MG10Verdict failed{false, static_cast<int>(i), c.top};
    if (!c.top || !c.bottom || *c.top != *c.bottom) return failed;
    if (rule == MG10CheckWinType::COLOR_ORDER && i > 0) {
      const std::optional<int>& before = columns[i - 1].top;
      // Top kinds 2, 3, 2 pass; 2, 4 fail at column 1 with kind 4.
      if (!before || std::abs(*c.top - *before) != 1) return failed;
    }
  }
  return {true, -1, std::nullopt};
}

}  // namespace piecewise
