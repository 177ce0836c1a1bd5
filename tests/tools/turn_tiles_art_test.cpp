// The turning-tiles level tool: which tiles the player could not judge turned, how many taps
// bring a tile upright, the recipe's fields, and the tiles cut from a shipped picture.

#include <gtest/gtest.h>

#include <string>

#include "tools/levels/level_recipe.h"
#include "tools/levels/turn_tiles/art.h"
#include "tools/levels/turn_tiles/recipe.h"
#include "tools/levels/turn_tiles/turn_tiles_kind.h"

namespace piecewise::levels {
namespace {

// A 40 x 40 tile drawn by a rule.
template <class Paint>
Image Tile(Paint paint) {
  // The side is even, so a quarter turn carries pixels exactly onto pixels and a symmetric drawing
  // matches itself with no rounding.
  Image image(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) image.at(x, y) = paint(x, y);
  return image;
}

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kDark{20, 20, 60, 255};

struct LooksCase {
  const char* name;
  Image tile;
  // The tile looks the same after any quarter turn, so the player could not tell that it was
  // turned.
  bool alwaysDone;
  // The tile looks the same upside down but not on its side. The cases expect this to be false
  // when alwaysDone is true.
  bool halfTurnDone;
};

class TileLooksTest : public ::testing::TestWithParam<LooksCase> {};

TEST_P(TileLooksTest, ComesFromComparingTheTileWithItsOwnTurns) {
  const TileLooks looks = JudgeTileLooks(GetParam().tile);
  EXPECT_EQ(looks.alwaysDone, GetParam().alwaysDone);
  EXPECT_EQ(looks.halfTurnDone, GetParam().halfTurnDone);
}

INSTANTIATE_TEST_SUITE_P(TurnTiles, TileLooksTest,
                         ::testing::Values(LooksCase{"PlainSky", Tile([](int, int) {
                                                       // One flat colour has nothing in it that a turn
                                                       // could move.
                                                       return Rgba{150, 206, 240, 255};
                                                     }),
                                                     true, false},
                                           LooksCase{"RingInTheMiddle", Tile([](int x, int y) {
                                                       // About the tile's centre, between pixels 19
                                                       // and 20.
                                                       const int d = (2 * x - 39) * (2 * x - 39) +
                                                                     (2 * y - 39) * (2 * y - 39);
                                                       // The coordinates are doubled to stay whole, so d is
                                                       // four times the squared distance: 256 is 16 squared
                                                       // and 576 is 24 squared, a ring between 8 and 12
                                                       // pixels from the centre.
                                                       return d > 256 && d < 576 ? kDark : kWhite;
                                                     }),
                                                     true, false},
                                           LooksCase{"StripeAcross", Tile([](int, int y) {
                                                       // Rows 16 to 23 map onto themselves under a half
                                                       // turn, since row y goes to 39 - y, while a quarter
                                                       // turn stands the stripe upright.
                                                       return y >= 16 && y < 24 ? kDark : kWhite;
                                                     }),
                                                     false, true},
                                           LooksCase{"CornerMark", Tile([](int x, int y) {
                                                       // Each quarter turn takes the mark to another
                                                       // corner, so just one position looks right.
                                                       return x < 12 && y < 12 ? kDark : kWhite;
                                                     }),
                                                     false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TapsCase {
  const char* name;
  // The angle the tile lies at, which may be negative or more than a full turn.
  float degrees;
  bool halfTurnDone;
  int taps;
};

class TapsToUprightTest : public ::testing::TestWithParam<TapsCase> {};

// A tap adds 90 degrees, so a tile at 90 needs three taps to reach 360 and one at 270 needs a
// single tap.
TEST_P(TapsToUprightTest, CountsQuarterTurnsCounterClockwise) {
  EXPECT_EQ(TapsToUpright(GetParam().degrees, GetParam().halfTurnDone), GetParam().taps);
}

// Whole turns drop out: 630 is 360 + 270 and so takes one tap, as does -90, which a tap brings to
// 0. For a tile that looks right upside down, 180 already counts as upright, and 90 is one tap
// away from it.
INSTANTIATE_TEST_SUITE_P(TurnTiles, TapsToUprightTest,
                         ::testing::Values(TapsCase{"Upright", 0, false, 0},
                                           TapsCase{"Quarter", 90, false, 3},
                                           TapsCase{"Half", 180, false, 2},
                                           TapsCase{"ThreeQuarters", 270, false, 1},
                                           TapsCase{"FullTurnsAgo", 630, false, 1},
                                           TapsCase{"NegativeQuarter", -90, false, 1},
                                           TapsCase{"HalfLooksUpright", 180, true, 0},
                                           TapsCase{"QuarterOfAHalfLooker", 90, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads against the shipped content, because the recipes below name a picture from it. The name
// Tiles_07 also decides the sprite paths checked in the art test.
RecipeRead Read(const std::string& text) {
  return ParseRecipe(text, "Tiles_07", "levels/Tiles_07.recipe.json", PIECEWISE_CONTENT_DIR);
}

TEST(TurnTilesRecipe, ReadsItsFieldsAndRefusesABadOneByName) {
  const RecipeRead good = Read(
      R"({"kind": "turn_tiles", "picture": "pictures/cow", "tiles": 3, "seed": 1, "tutorial": true})");
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.recipe.as<TurnTilesRecipe>().tiles, 3);
  EXPECT_TRUE(good.recipe.as<TurnTilesRecipe>().tutorial);
  // One tile a side is too few and six too many; the recipes with 3 and 5 in these tests are
  // accepted.
  for (const char* bad :
       {R"({"kind": "turn_tiles", "picture": "pictures/cow", "tiles": 6, "seed": 1})",
        R"({"kind": "turn_tiles", "picture": "pictures/cow", "tiles": 1, "seed": 1})"}) {
    const RecipeRead r = Read(bad);
    // The error must begin its complaint with the file and then the field, so a match on the word
    // "tiles" elsewhere in the message is not enough.
    EXPECT_NE(r.error.find("levels/Tiles_07.recipe.json: tiles:"), std::string::npos) << r.error;
  }
  const RecipeRead extra = Read(
      R"({"kind": "turn_tiles", "picture": "pictures/cow", "tiles": 3, "seed": 1, "pieces": 4})");
  // A field the kind does not know is refused by name rather than ignored, so a misspelt one
  // cannot pass unnoticed.
  EXPECT_NE(extra.error.find("pieces"), std::string::npos) << extra.error;
}

TEST(TurnTilesArt, CutsASquareGridOfTilesLargeEnoughToReadOnAPhone) {
  const RecipeRead r =
      Read(R"({"kind": "turn_tiles", "picture": "pictures/cow", "tiles": 5, "seed": 1})");
  ASSERT_TRUE(r.ok()) << r.error;
  const TurnTilesArt art = MakeTurnTilesArt(r.recipe, PIECEWISE_CONTENT_DIR);
  ASSERT_TRUE(art.art.ok()) << art.art.error;
  // The recipe's count is per side, so 5 gives 5 x 5 tiles. Fatal, because the checks below index
  // the pieces and take the first and last.
  ASSERT_EQ(art.art.pieces.size(), 25u);
  int turnable = 0;
  for (std::size_t k = 0; k < art.art.pieces.size(); ++k) {
    const PieceArt& tile = art.art.pieces[k];
    EXPECT_EQ(tile.image.width(), tile.image.height());
    EXPECT_GE(tile.image.width(), 150) << "reference pixels across";
    // Sprites are numbered from 1 while the list counts from 0, so the last of the 25 is tile_25.
    EXPECT_EQ(tile.sprite, "levels/Tiles_07/tile_" + std::to_string(k + 1));
    // The looks lie in the same order as the pieces, so one index serves both.
    if (!art.looks[k].alwaysDone) ++turnable;
  }
  // At least 13 of the 25 tiles must show a difference when turned.
  EXPECT_GT(turnable, 12) << "most of the picture is there to be turned";
  // Row by row from the top: the first tile lies up and to the left of the last.
  EXPECT_LT(art.art.pieces.front().solved.x, art.art.pieces.back().solved.x);
  // Scene heights grow upwards, so the top row has the larger y.
  EXPECT_GT(art.art.pieces.front().solved.y, art.art.pieces.back().solved.y);
}

}  // namespace
}  // namespace piecewise::levels
