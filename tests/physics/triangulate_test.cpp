// Ear clipping of collider outlines.

#include "engine/physics/triangulate.h"

#include <gtest/gtest.h>

namespace physicstest {
namespace {

using engine::Vec2;

// Feeds outlines to the triangulation and judges the result by triangle count, winding and summed
// area. The helper takes half the cross product of two edges, so its sign is positive for
// counter-clockwise triangles and negative for clockwise ones.
float Area(const engine::Triangle& t) {
  return 0.5f * ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x));
}

struct OutlineCase {
  friend void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::vector<Vec2> outline;
  std::size_t triangles;
  float area;
};

class Outlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, CoverTheOutlineWithCounterClockwiseTriangles) {
  auto triangles = engine::Triangulate(GetParam().outline);
  EXPECT_EQ(triangles.size(), GetParam().triangles);
  float total = 0;
  for (auto& t : triangles) {
    EXPECT_GT(Area(t), 0) << "every triangle counter-clockwise";
    // The sum is signed, so a triangle wound the wrong way would also lower the total.
    total += Area(t);
  }
  EXPECT_NEAR(total, GetParam().area, 1e-4f);
}

// An outline of n real corners gives n - 2 triangles: the L has 6, hence 4. The star is a 2 by 2
// core plus four tips of area 2, hence 12.
INSTANTIATE_TEST_SUITE_P(
    All, Outlines,
    ::testing::Values(
        OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2, 1},
        OutlineCase{"SquareClockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2, 1},
        OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
        OutlineCase{"CollinearAndRepeatedCornersDropped",
                    {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
                    2,
                    1},
        OutlineCase{"StraightLine", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
        OutlineCase{"TooFewCorners", {{0, 0}, {1, 0}}, 0, 0},
        OutlineCase{
            "Star", {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}}, 6, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Outlines, ASelfCrossingOutlineEndsWithoutLooping) {
  auto triangles = engine::Triangulate({{-1, -1}, {1, 1}, {1, -1}, {-1, 1}, {0, 5}, {3, -2}});
  // Six corners allow at most 6 - 2 = 4 triangles; fewer are accepted, as crossing edges may leave
  // no ear to clip.
  EXPECT_LE(triangles.size(), 4u);
}

}  // namespace
}  // namespace physicstest
