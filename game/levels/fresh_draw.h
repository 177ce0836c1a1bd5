#pragma once
// Drawing a level the player has not played lately: a uniform draw among the candidates
// that are not among the recent ones; when every candidate is recent, the one played
// longest ago.

#include <functional>
#include <string>
#include <vector>

namespace piecewise {

// Answers an index in [0, candidates.size()), or -1 for no candidates. `recent` is oldest
// first. `range(n)` draws an integer uniformly in [0, n).
int DrawFresh(const std::vector<std::string>& candidates, const std::vector<std::string>& recent,
              const std::function<int(int)>& range);

}  // namespace piecewise
