/*
 * Splits the candidates into fresh and recent in one pass, then draws among the fresh ones or
 * falls back to the oldest. It works by index, so a name listed twice has two chances.
 */
#include "game/levels/fresh_draw.h"

#include <algorithm>

namespace piecewise {

int DrawFresh(const std::vector<std::string>& candidates, const std::vector<std::string>& recent,
              const std::function<int(int)>& range) {
  if (candidates.empty()) return -1;
  // Where each candidate was last played: -1 for not lately.
  auto lastPlayed = [&](const std::string& name) {
    // Searched from the back to find the latest play: in {A, B, A}, A gives 3 - 1 = 2 and B gives
    // 2 - 1 = 1.
    const auto at = std::find(recent.rbegin(), recent.rend(), name);
    return at == recent.rend() ? -1 : static_cast<int>(recent.rend() - at) - 1;
  };
  std::vector<int> fresh;
  int oldest = 0;
  for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
    const int played = lastPlayed(candidates[i]);
    if (played < 0) fresh.push_back(i);
    if (played < lastPlayed(candidates[oldest])) oldest = i;
  }
  if (fresh.empty()) return oldest;
  return fresh[std::clamp(range(static_cast<int>(fresh.size())), 0,
                          static_cast<int>(fresh.size()) - 1)];
}

}  // namespace piecewise
