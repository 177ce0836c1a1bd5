// Drawing a level not played lately: only fresh candidates are drawn, and when there are
// none the one played longest ago comes back.

#include "game/levels/fresh_draw.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace piecewise {
namespace {

TEST(FreshDrawTest, DrawsOnlyAmongTheCandidatesNotPlayedLately) {
  struct Case {
    const char* what;
    std::vector<std::string> candidates, recent;
    std::set<int> drawn;  // every index the draw can answer
  };
  const std::vector<Case> cases = {
      {"none recent", {"A", "B", "C"}, {}, {0, 1, 2}},
      {"two recent", {"A", "B", "C"}, {"C", "X", "A"}, {1}},
      {"all recent: the one played longest ago", {"A", "B", "C"}, {"B", "C", "A", "C"}, {1}},
      {"all recent, one played again since", {"A", "B"}, {"A", "B", "A"}, {1}},
      {"no candidates", {}, {"A"}, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<int> seen;
    for (int pick = 0; pick < 6; ++pick)
      seen.insert(DrawFresh(c.candidates, c.recent, [&](int n) { return pick % n; }));
    EXPECT_EQ(seen, c.drawn);
  }
}

}  // namespace
}  // namespace piecewise
