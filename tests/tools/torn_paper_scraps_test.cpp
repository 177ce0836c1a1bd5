// Torn pieces are whole scraps: the regions of a picture are counted by its visible pixels,
// a scrap a tear leaves apart goes to the neighbour it touches most, specks of the drawing
// are left out, and a drawing with a narrow waist and a hole is cut into pieces that are
// each one scrap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levels/torn_paper/piece_cutter.h"
#include "tools/levels/torn_paper/piece_regions.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;

// A picture from rows of text: '#' an opaque pixel, '.' a clear one.
Image Drawn(const std::vector<std::string>& rows) {
  Image image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
        image.at(x, y) = {200, 100, 50, 255};
  return image;
}

// Which piece every pixel goes to, from rows of digits ('.' where the picture is clear,
// whose pixels belong to piece 0).
std::vector<int> Labels(const std::vector<std::string>& rows) {
  std::vector<int> labels;
  for (const std::string& row : rows)
    for (char c : row) labels.push_back(c == '.' ? 0 : c - '0');
  return labels;
}

TEST(PieceRegions, CountsTheGroupsOfVisiblePixels) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int regions;
  };
  const Case cases[] = {
      {"nothing", {"....", "...."}, 0},
      {"one block", {"##..", "##.."}, 1},
      {"touching at a corner", {"#...", ".#.."}, 1},
      {"a scrap apart", {"##..", "##.#"}, 2},
      {"three apart", {"#.#.#", "....."}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(CountRegions(Drawn(c.rows)), c.regions) << c.name;
}

TEST(PieceRegions, AScrapGoesToTheNeighbourItTouchesMost) {
  // Piece 1 left a scrap inside piece 2: it goes to piece 2.
  const Image picture = Drawn({"########", "########", "########"});
  std::vector<int> labels = Labels({"11222233", "11212233", "11222223"});
  EXPECT_EQ(MergeIslands(picture, 4, labels), 1);
  EXPECT_EQ(labels, Labels({"11222233", "11222233", "11222223"}));
  // A scrap between pieces 2 and 3 touches three pixels of piece 3 and two of piece 2.
  const Image strip = Drawn({"########", "########"});
  std::vector<int> between = Labels({"11221333", "11223333"});
  EXPECT_EQ(MergeIslands(strip, 4, between), 1);
  EXPECT_EQ(between, Labels({"11223333", "11223333"}));
  // Clear pixels do not join: the scrap of piece 1 at the right is apart from piece 1, and
  // from piece 2 across the gap, so it goes to piece 3 that it touches.
  const Image gapped = Drawn({"###.####", "###.####"});
  std::vector<int> split = Labels({"1122.133", "1122.333"});
  EXPECT_EQ(MergeIslands(gapped, 4, split), 1);
  EXPECT_EQ(split, Labels({"1122.333", "1122.333"}));
  // A scrap that touches no other piece stays where it is.
  const Image apart = Drawn({"##..#", "##..."});
  std::vector<int> alone = Labels({"11..1", "11..."});
  EXPECT_EQ(MergeIslands(apart, 2, alone), 0);
}

TEST(PieceRegions, SpecksAreDroppedAndTheDrawingKept) {
  Image picture(40, 40);
  for (int y = 5; y < 35; ++y)
    for (int x = 5; x < 35; ++x) picture.at(x, y) = {10, 20, 30, 255};
  picture.at(38, 1) = {10, 20, 30, 255};  // a stray pixel
  const Image kept = DropSpecks(picture, 0.005);
  EXPECT_EQ(kept.at(38, 1).a, 0);
  EXPECT_EQ(CountRegions(kept), 1);
  EXPECT_EQ(kept.AlphaSum(), picture.AlphaSum() - 255);
}

// A ring with a notch, and a dumbbell on a thin bar beside it: the cells of a few sites
// reach across the hole and the notch, and would leave scraps apart.
Image Awkward() {
  Image picture(180, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 180; ++x) {
      const double dx = x - 60, dy = y - 60, r2 = dx * dx + dy * dy;
      const bool ring = r2 < 52 * 52 && r2 > 30 * 30 && !(dy > 0 && std::abs(dx) < 4);
      const bool bells = (x - 145) * (x - 145) + (y - 25) * (y - 25) < 20 * 20 ||
                         (x - 145) * (x - 145) + (y - 95) * (y - 95) < 20 * 20;
      const bool bar = std::abs(x - 145) < 2 && y > 25 && y < 95;
      const bool bridge = y > 57 && y < 63 && x > 100 && x < 146;
      if (ring || bells || bar || bridge) picture.at(x, y) = {90, 160, 60, 255};
    }
  return picture;
}

class AwkwardDrawing : public ::testing::TestWithParam<int> {};

TEST_P(AwkwardDrawing, EveryPieceIsOneScrap) {
  const Image picture = Awkward();
  ASSERT_EQ(CountRegions(picture), 1);
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    const CutResult cut = CutPicture(picture, GetParam(), seed);
    ASSERT_TRUE(cut.ok()) << cut.error;
    std::uint64_t alpha = 0;
    for (std::size_t k = 0; k < cut.pieces.size(); ++k) {
      EXPECT_EQ(CountRegions(cut.pieces[k].image), 1) << "seed " << seed << ", piece " << k + 1;
      alpha += cut.pieces[k].image.AlphaSum();
    }
    EXPECT_EQ(alpha, picture.AlphaSum()) << "the scraps handed over are not lost";
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, AwkwardDrawing, ::testing::Values(4, 7, 10),
                         [](const auto& info) { return std::to_string(info.param) + "_pieces"; });

}  // namespace
}  // namespace toolstest
