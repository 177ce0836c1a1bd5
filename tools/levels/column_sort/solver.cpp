#include "tools/levels/column_sort/solver.h"

#include <algorithm>
#include <map>
#include <queue>
#include <set>
#include <tuple>

namespace piecewise::levels {
namespace {

using Board = std::vector<std::vector<int>>;

bool Uniform(const std::vector<int>& c) {
  return std::all_of(c.begin(), c.end(), [&](int k) { return k == c.front(); });
}

Board Key(Board b) {
  std::sort(b.begin(), b.end());
  return b;
}

// How far a board is from sorted: every item above the first change of kind in its column
// must move at least once, and every column beyond the first of a kind must be emptied.
int Distance(const Board& b) {
  int moves = 0;
  std::map<int, int> columnsOfKind;
  for (const auto& c : b) {
    if (c.empty()) continue;
    std::size_t run = 1;
    while (run < c.size() && c[run] == c.front()) ++run;
    moves += static_cast<int>(c.size() - run);
    if (++columnsOfKind[c.front()] > 1) moves += static_cast<int>(run);
  }
  return moves;
}

// Never more than the moves left: every item above the bottom run of its column moves at
// least once, and of the columns whose bottom runs are of one kind, all but the tallest run
// must move away. A move changes it by at most one, so the first sorted board taken out of
// the search is reached by the fewest moves.
int MovesLeftAtLeast(const Board& b) {
  int moves = 0;
  std::map<int, std::pair<int, int>> runs;  // kind: (sum of bottom runs, tallest)
  for (const auto& c : b) {
    if (c.empty()) continue;
    int run = 1;
    while (run < static_cast<int>(c.size()) && c[static_cast<std::size_t>(run)] == c.front()) ++run;
    moves += static_cast<int>(c.size()) - run;
    auto& [sum, tallest] = runs[c.front()];
    sum += run;
    tallest = std::max(tallest, run);
  }
  for (const auto& [kind, r] : runs) moves += r.first - r.second;
  return moves;
}

// Columns alike hold alike, so the board is remembered as the multiset of its columns, each
// with its slots in front.
Board KeyWithRoom(const Board& b, const std::vector<int>& capacity) {
  Board key;
  for (std::size_t c = 0; c < b.size(); ++c) {
    key.push_back({capacity[c]});
    key.back().insert(key.back().end(), b[c].begin(), b[c].end());
  }
  std::sort(key.begin(), key.end());
  return key;
}

// Every move worth trying from a board: the top item of a column onto another column with
// room, given to `visit` as the board it makes. Splitting a column of one kind into an empty
// one is left out: it never shortens the way, since whatever would go onto the freed slot can
// go into the empty column instead.
template <class Visit>
void ForEachMove(const Board& board, const std::vector<int>& capacity, Visit&& visit) {
  const int n = static_cast<int>(board.size());
  for (int from = 0; from < n; ++from) {
    const auto& src = board[static_cast<std::size_t>(from)];
    if (src.empty()) continue;
    for (int to = 0; to < n; ++to) {
      const auto& dst = board[static_cast<std::size_t>(to)];
      if (to == from || static_cast<int>(dst.size()) >= capacity[static_cast<std::size_t>(to)])
        continue;
      if (dst.empty() && Uniform(src)) continue;
      Board next = board;
      next[static_cast<std::size_t>(to)].push_back(src.back());
      next[static_cast<std::size_t>(from)].pop_back();
      visit(std::move(next), SortMove{from, to});
    }
  }
}

struct Node {
  Board board;
  int parent;
  SortMove move;
  int steps;
};

std::vector<SortMove> PathTo(const std::vector<Node>& nodes, int at) {
  std::vector<SortMove> path;
  for (int n = at; nodes[static_cast<std::size_t>(n)].parent >= 0;
       n = nodes[static_cast<std::size_t>(n)].parent)
    path.push_back(nodes[static_cast<std::size_t>(n)].move);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

std::optional<std::vector<SortMove>> SolveColumns(Board columns, const std::vector<int>& capacity,
                                                  int mostBoards) {
  // Best first, leaning on the distance (weighted), so that long boards are solved quickly
  // and the ways found stay short enough to play.
  std::vector<Node> nodes{{std::move(columns), -1, {}, 0}};
  std::set<Board> seen{Key(nodes[0].board)};
  using Entry = std::pair<int, int>;  // (score, node)
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  open.push({0, 0});
  while (!open.empty() && static_cast<int>(nodes.size()) < mostBoards) {
    const int at = open.top().second;
    open.pop();
    if (ColumnsSorted(nodes[static_cast<std::size_t>(at)].board)) return PathTo(nodes, at);
    const Board board = nodes[static_cast<std::size_t>(at)].board;
    const int steps = nodes[static_cast<std::size_t>(at)].steps + 1;
    ForEachMove(board, capacity, [&](Board next, SortMove move) {
      if (!seen.insert(Key(next)).second) return;
      const int score = steps + 3 * Distance(next);
      nodes.push_back({std::move(next), at, move, steps});
      open.push({score, static_cast<int>(nodes.size()) - 1});
    });
  }
  return std::nullopt;
}

std::optional<std::vector<SortMove>> ShortestSort(Board columns, const std::vector<int>& capacity,
                                                  int mostBoards) {
  if (capacity.size() != columns.size()) return std::nullopt;
  std::vector<Node> nodes{{std::move(columns), -1, {}, 0}};
  std::map<Board, int> fewest{{KeyWithRoom(nodes[0].board, capacity), 0}};
  // (moves made + moves left at least, moves made, node): the deepest first among equals.
  using Entry = std::tuple<int, int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  open.push({MovesLeftAtLeast(nodes[0].board), 0, 0});
  while (!open.empty() && static_cast<int>(nodes.size()) < mostBoards) {
    const int at = std::get<2>(open.top());
    open.pop();
    const Node& node = nodes[static_cast<std::size_t>(at)];
    if (node.steps > fewest[KeyWithRoom(node.board, capacity)]) continue;  // reached sooner since
    if (ColumnsSorted(node.board)) return PathTo(nodes, at);
    const Board board = node.board;
    const int steps = node.steps + 1;
    ForEachMove(board, capacity, [&](Board next, SortMove move) {
      auto [seen, fresh] = fewest.try_emplace(KeyWithRoom(next, capacity), steps);
      if (!fresh) {
        if (seen->second <= steps) return;
        seen->second = steps;
      }
      const int score = steps + MovesLeftAtLeast(next);
      nodes.push_back({std::move(next), at, move, steps});
      open.push({score, -steps, static_cast<int>(nodes.size()) - 1});
    });
  }
  return std::nullopt;
}

bool ColumnsSorted(const Board& columns) {
  std::set<int> kinds;
  for (const auto& c : columns) {
    if (c.empty()) continue;
    if (!Uniform(c) || !kinds.insert(c.front()).second) return false;
  }
  return true;
}

}  // namespace piecewise::levels
