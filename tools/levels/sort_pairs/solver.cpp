/*
 * Finds a way to sort a board by a best-first search over whole boards. Boards wait in a queue
 * ordered by moves made plus twice the items still to place; the cheapest is taken out, each move
 * from it is tried through AfterMove, and unseen results are queued. Each board found keeps its
 * parent and the move that led to it, so the path is read backwards from the first sorted board.
 * That path is short but not promised to be the shortest.
 */
#include "tools/levels/sort_pairs/solver.h"

#include <algorithm>
#include <map>
#include <queue>
#include <set>

namespace piecewise::levels {
namespace {

// A half-filled zone such as {2, 0} is not sorted, while {0, 0} and {2, 2} are.
bool ZoneSorted(const std::vector<int>& zone) {
  if (zone.size() < 2) return true;
  if (std::all_of(zone.begin(), zone.end(), [](int k) { return k == 0; })) return true;
  return std::all_of(zone.begin(), zone.end(), [&](int k) { return k != 0 && k == zone.front(); });
}

// Items still to place: those outside a sorted zone.
int Unsorted(const PairBoard& board) {
  int n = 0;
  for (const auto& zone : board)
    if (!ZoneSorted(zone))
      for (int k : zone) n += k != 0;
  return n;
}

// Slot order inside a zone changes nothing for the rules: the key of a board sorts it away.
PairBoard Key(PairBoard board) {
  for (auto& zone : board) std::sort(zone.begin(), zone.end());
  return board;
}

}  // namespace

bool PairsSorted(const PairBoard& board) {
  return std::all_of(board.begin(), board.end(), ZoneSorted);
}

// With zones {0, 0} and {1, 2}, moving slot 1 of zone 1 to zone 0 gives {2, 0} and {1, 0}. The
// search reads an unchanged board as a refused move.
PairBoard AfterMove(const PairBoard& board, const PairMove& m) {
  PairBoard next = board;
  if (m.zone < 0 || m.to < 0 || m.zone >= static_cast<int>(board.size()) ||
      m.to >= static_cast<int>(board.size()))
    return next;
  auto& from = next[static_cast<std::size_t>(m.zone)];
  if (m.slot < 0 || m.slot >= static_cast<int>(from.size()) ||
      from[static_cast<std::size_t>(m.slot)] == 0)
    return next;
  const int kind = from[static_cast<std::size_t>(m.slot)];
  from[static_cast<std::size_t>(m.slot)] = 0;
  auto& to = next[static_cast<std::size_t>(m.to)];
  const auto free = std::find(to.begin(), to.end(), 0);
  // The item has already been lifted out of the copy, so the untouched original is returned;
  // returning the copy would lose the item.
  if (free == to.end()) return board;
  *free = kind;
  return next;
}

std::optional<std::vector<PairMove>> SolvePairs(const PairBoard& start, int mostStates) {
  if (PairsSorted(start)) return std::vector<PairMove>{};
  struct Node {
    int cost;  // moves made plus items still to place
    int moves;
    int id;
    // With std::greater the queue hands out the lowest cost first; on a tie the board found
    // earlier wins, which keeps the result repeatable.
    bool operator>(const Node& o) const { return cost != o.cost ? cost > o.cost : id > o.id; }
  };
  std::vector<PairBoard> boards{start};
  // Runs parallel to the boards, indexed by the same id. The start's parent of -1 ends the walk
  // back.
  std::vector<std::pair<int, PairMove>> cameFrom{{-1, {}}};
  std::map<PairBoard, int> seen{{Key(start), 0}};
  std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
  open.push({Unsorted(start), 0, 0});
  // The limit is tested between boards taken out, so the moves of one board may carry the count
  // slightly past it.
  while (!open.empty() && static_cast<int>(boards.size()) < mostStates) {
    const Node node = open.top();
    open.pop();
    // Copied on purpose: push_back below may reallocate the vector, and a reference into it would
    // dangle.
    const PairBoard board = boards[static_cast<std::size_t>(node.id)];
    for (int z = 0; z < static_cast<int>(board.size()); ++z) {
      if (ZoneSorted(board[static_cast<std::size_t>(z)]) &&
          std::count(board[static_cast<std::size_t>(z)].begin(),
                     board[static_cast<std::size_t>(z)].end(), 0) == 0)
        continue;  // a finished pair stays
      for (int s = 0; s < static_cast<int>(board[static_cast<std::size_t>(z)].size()); ++s) {
        if (board[static_cast<std::size_t>(z)][static_cast<std::size_t>(s)] == 0) continue;
        for (int t = 0; t < static_cast<int>(board.size()); ++t) {
          if (t == z) continue;
          const PairMove m{z, s, t};
          PairBoard next = AfterMove(board, m);
          if (next == board) continue;
          // Only the key is sorted; the stored board keeps its true slot order, because the slot
          // numbers in the moves refer to it.
          auto [it, fresh] = seen.emplace(Key(next), static_cast<int>(boards.size()));
          if (!fresh) continue;
          const int id = static_cast<int>(boards.size());
          boards.push_back(next);
          cameFrom.push_back({node.id, m});
          if (PairsSorted(next)) {
            std::vector<PairMove> path;
            for (int at = id; cameFrom[static_cast<std::size_t>(at)].first >= 0;
                 at = cameFrom[static_cast<std::size_t>(at)].first)
              path.push_back(cameFrom[static_cast<std::size_t>(at)].second);
            std::reverse(path.begin(), path.end());
            return path;
          }
          // Weighted towards placing items: a short way, found quickly.
          open.push({node.moves + 1 + 2 * Unsorted(next), node.moves + 1, id});
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace piecewise::levels
