/*
 * Finds moves that win a board by searching over whole arrangements of kinds. SolveMatch takes the
 * cheapest arrangement from a queue, asks BoardWon about it, and otherwise queues what one move
 * can reach, with Away as the estimate of what is left. BoardWon judges through JudgeColumns, the
 * rule from the game's own header.
 */
#include "tools/levels/match_columns/solver.h"

#include <algorithm>
#include <map>
#include <queue>

namespace piecewise::levels {
namespace {

constexpr std::size_t kMostStates = 200000;

int Away(const MatchBoard& b, const std::vector<int>& kinds) {
  int n = 0;
  for (std::size_t z = 0; z < kinds.size(); ++z)
    if (kinds[z] != 0 && kinds[z] != b.homes[z]) ++n;
  return n;
}

}  // namespace

bool BoardWon(const MatchBoard& b, const std::vector<int>& kinds) {
  std::vector<MG10ColumnKinds> columns;
  // Free zones and indices out of range both become nullopt.
  auto at = [&](int z) -> std::optional<int> {
    if (z < 0 || z >= static_cast<int>(kinds.size()) || kinds[static_cast<std::size_t>(z)] == 0)
      return std::nullopt;
    return kinds[static_cast<std::size_t>(z)];
  };
  for (std::size_t i = 0; i < b.top.size(); ++i)
    columns.push_back({at(b.top[i]), i < b.bottom.size() ? at(b.bottom[i]) : std::nullopt});
  return JudgeColumns(columns, b.rule).won;
}

std::optional<std::vector<MatchMove>> SolveMatch(const MatchBoard& b) {
  struct Seen {
    std::vector<int> before;
    MatchMove move;
  };
  // Filled when an arrangement is queued, so each is queued once. Keys hold kinds, not items, so
  // swapping two items of one kind is no new state.
  std::map<std::vector<int>, Seen> seen;
  using Entry = std::pair<int, std::vector<int>>;  // (cost, kinds), lowest first
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  std::map<std::vector<int>, int> depth;
  seen[b.kinds] = {{}, {-1, -1}};
  depth[b.kinds] = 0;
  // Doubling the estimate hurries towards a win, at the price that the moves need not be the
  // fewest.
  open.push({2 * Away(b, b.kinds), b.kinds});
  while (!open.empty() && seen.size() < kMostStates) {
    const std::vector<int> state = open.top().second;
    open.pop();
    if (BoardWon(b, state)) {
      std::vector<MatchMove> moves;
      // Walks back from the win to the start, so the moves come out last first.
      for (std::vector<int> s = state; s != b.kinds;) {
        const Seen& from = seen.at(s);
        moves.push_back(from.move);
        s = from.before;
      }
      std::reverse(moves.begin(), moves.end());
      return moves;
    }
    const int g = depth.at(state);
    for (std::size_t from = 0; from < state.size(); ++from) {
      if (state[from] == 0) continue;
      for (std::size_t to = 0; to < state.size(); ++to) {
        if (state[to] != 0) continue;
        std::vector<int> next = state;
        std::swap(next[from], next[to]);
        if (seen.count(next)) continue;
        seen[next] = {state, {static_cast<int>(from), static_cast<int>(to)}};
        depth[next] = g + 1;
        open.push({g + 1 + 2 * Away(b, next), next});
      }
    }
  }
  return std::nullopt;
}

}  // namespace piecewise::levels
