// Straight cuts of a picture into grid tiles, strips and bands: every pixel in exactly one
// piece, each piece a copy of its part of the picture, each place recorded.

#include "tools/levels/picture_cuts.h"

#include <gtest/gtest.h>

#include <string>

namespace toolstest {
namespace {

using piecewise::levels::Image;
using piecewise::levels::PictureCuts;
using piecewise::levels::Rgba;

// Every pixel a colour of its own, so that a piece shows exactly which pixels it took.
Image Numbered(int width, int height) {
  Image img(width, height);
  // Red holds x and green holds y, each in one byte, so colours are unique only up to 256 pixels a
  // side. The 101 x 67 picture fits. In the 400 pixel wide one x = 256 looks like x = 0 again,
  // which does no harm there because that test compares places and sizes, not colours.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      img.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
  return img;
}

struct CutCase {
  const char* name;
  int rows, columns;
  // One shape of function for all three cutters, so that they fit the same table. The wrappers
  // below drop the count their cutter does not take.
  PictureCuts (*cut)(const Image&, int, int);
};

PictureCuts Grid(const Image& img, int rows, int columns) {
  return piecewise::levels::CutGrid(img, rows, columns);
}
// The row count is ignored, yet the table must still give it as 1, because the test compares it
// with the rows the cut reports.
PictureCuts Strips(const Image& img, int, int columns) {
  return piecewise::levels::CutStrips(img, columns);
}
PictureCuts Bands(const Image& img, int rows, int) {
  return piecewise::levels::CutBands(img, rows);
}

class PictureCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(PictureCut, CoversEveryPixelOnceWithEvenPiecesInReadingOrder) {
  const CutCase& c = GetParam();
  const Image picture = Numbered(101, 67);  // divides evenly by none of the counts
  PictureCuts cuts = c.cut(picture, c.rows, c.columns);
  ASSERT_TRUE(cuts.ok()) << cuts.error;
  EXPECT_EQ(cuts.rows, c.rows);
  EXPECT_EQ(cuts.columns, c.columns);
  ASSERT_EQ(static_cast<int>(cuts.pieces.size()), c.rows * c.columns);
  // One counter for each pixel, row by row. A gap between pieces leaves a 0 and an overlap makes a
  // 2, so asking for exactly 1 at the end finds both.
  std::vector<int> covered(101 * 67, 0);
  for (std::size_t k = 0; k < cuts.pieces.size(); ++k) {
    const auto& piece = cuts.pieces[k];
    // Pieces run along a row before going down: in the 4 x 2 grid piece 5 is in row 2, column 1,
    // counting from 0.
    EXPECT_EQ(piece.row, static_cast<int>(k) / c.columns) << "piece " << k;
    EXPECT_EQ(piece.column, static_cast<int>(k) % c.columns) << "piece " << k;
    // These stop the test on a mismatch, since the loops below read the piece's image by the size
    // of its rectangle.
    ASSERT_EQ(piece.image.width(), piece.rect.w);
    ASSERT_EQ(piece.image.height(), piece.rect.h);
    // Whole pixels cannot share 101 equally among 3 columns. 101 / 3 gives 33, so widths from 32
    // to 34 pass, such as 33, 34 and 34.
    EXPECT_LE(std::abs(piece.rect.w - 101 / c.columns), 1) << "even widths";
    EXPECT_LE(std::abs(piece.rect.h - 67 / c.rows), 1) << "even heights";
    for (int y = 0; y < piece.rect.h; ++y)
      for (int x = 0; x < piece.rect.w; ++x) {
        ++covered[(piece.rect.y + y) * 101 + piece.rect.x + x];
        ASSERT_EQ(piece.image.at(x, y), picture.at(piece.rect.x + x, piece.rect.y + y))
            << "piece " << k << " at " << x << ", " << y;
      }
  }
  for (int n : covered) ASSERT_EQ(n, 1) << "every pixel in exactly one piece";
}

INSTANTIATE_TEST_SUITE_P(Cuts, PictureCut,
                         ::testing::Values(CutCase{"Grid3x3", 3, 3, Grid},
                                           CutCase{"Grid4x2", 4, 2, Grid},
                                           CutCase{"FiveStrips", 1, 5, Strips},
                                           CutCase{"FourBands", 4, 1, Bands},
                                           CutCase{"Whole", 1, 1, Grid}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is one pixel for each piece. The picture is 8 wide and 6 high, so 9 strips and 7 bands
// fail while 6 bands still pass.
TEST(PictureCuts, ImpossibleCutsAreRefusedWithTheReason) {
  const Image picture = Numbered(8, 6);
  EXPECT_NE(piecewise::levels::CutGrid(picture, 0, 3).error.find("at least one row"),
            std::string::npos);
  EXPECT_NE(piecewise::levels::CutStrips(picture, 9).error.find("8 x 6 picture cannot be cut"),
            std::string::npos);
  EXPECT_FALSE(piecewise::levels::CutBands(picture, 7).ok());
  EXPECT_FALSE(piecewise::levels::CutBands(Image{}, 2).ok());
  EXPECT_TRUE(piecewise::levels::CutBands(picture, 6).ok()) << "one pixel a band still cuts";
}

TEST(PictureCuts, AsSpritesTheyLieWhereTheSolvedPictureHasThem) {
  // 400 x 200 pixels centred on (1, 2): x from -1 to 3, y from 1 to 3.
  auto art = piecewise::levels::CutsAsArt(piecewise::levels::CutGrid(Numbered(400, 200), 2, 2), 400,
                                          200, "levels/Grid_01", "tile", {1, 2});
  ASSERT_EQ(art.size(), 4u);
  // Sprite names count from 1 while the list counts from 0.
  EXPECT_EQ(art[0].sprite, "levels/Grid_01/tile_1");
  EXPECT_EQ(art[3].sprite, "levels/Grid_01/tile_4");
  // A tile of 200 x 100 pixels is 2 x 1 units. The top-left one starts at x = -1 and y = 3, so its
  // centre is (-1 + 1, 3 - 0.5) = (0, 2.5). World y goes up while picture rows go down, so the
  // lower row has the smaller y.
  EXPECT_EQ(art[0].solved, (engine::Vec2{0, 2.5f})) << "top-left tile";
  EXPECT_EQ(art[1].solved, (engine::Vec2{2, 2.5f})) << "top-right tile";
  EXPECT_EQ(art[2].solved, (engine::Vec2{0, 1.5f})) << "bottom-left tile";
  EXPECT_EQ(art[3].size, (engine::Vec2{2, 1}));
  EXPECT_EQ(art[3].image.width(), 200);
}

}  // namespace
}  // namespace toolstest
