// Row-order recipes: good ones in each rule with their defaults, every bad one refused with
// the file and the field named, and the starting order of every shipped-like recipe that
// is never already solved.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/tools/tools_fixtures.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/row_order/art.h"
#include "tools/levels/row_order/plan.h"
#include "tools/levels/row_order/recipe.h"
#include "tools/levels/row_order/scene.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;

// Holds a content folder with four small pictures, a to d, which the recipes below name as
// "pictures/a" and so on. A picture outside these four counts as missing.
class RowRecipes : public ::testing::Test {
 protected:
  // The folder member is initialised before this body runs, so its path is ready to write to.
  // EXPECT is used because a constructor can't return early, as ASSERT needs.
  RowRecipes() {
    std::string error;
    for (const char* name : {"a", "b", "c", "d"})
      EXPECT_TRUE(WritePng(Blob(20, 20), content.path() / "sprites/pictures" / (std::string(name) + ".png"), &error))
          << error;
  }
  // Takes the recipe as text and looks its pictures up in the scratch folder, so the tests don't
  // depend on the shipped ones.
  RecipeRead Parse(const std::string& text) {
    return ParseRecipe(text, "Row_07", "levels/Row_07.recipe.json", content.path());
  }
  ScratchFolder content{"row-recipes"};
};

// None of the three recipes says "alternative", so the values seen are the defaults, which depend
// on the rule: true for size, false for strips and count.
TEST_F(RowRecipes, EachRuleReadsWithItsDefaults) {
  RecipeRead strips = Parse(R"({"kind": "row_order", "rule": "strips", "picture": "pictures/a", "pieces": 4, "seed": 1})");
  ASSERT_TRUE(strips.ok()) << strips.error;
  EXPECT_FALSE(strips.recipe.as<RowOrderRecipe>().alternative) << "a picture has one order";
  RecipeRead size = Parse(
      R"({"kind": "row_order", "rule": "size", "pictures": ["pictures/a", "pictures/b", "pictures/c"], "pieces": 3, "seed": 1})");
  ASSERT_TRUE(size.ok()) << size.error;
  EXPECT_TRUE(size.recipe.as<RowOrderRecipe>().alternative) << "small to large, or large to small";
  RecipeRead count = Parse(R"({"kind": "row_order", "rule": "count", "picture": "pictures/a", "pieces": 5, "seed": 1, "tutorial": true})");
  ASSERT_TRUE(count.ok()) << count.error;
  EXPECT_FALSE(count.recipe.as<RowOrderRecipe>().alternative) << "counting goes up";
  EXPECT_TRUE(count.recipe.as<RowOrderRecipe>().tutorial);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct BadRecipe {
  const char* name;
  const char* text;
  const char* error;  // a fragment of the message
};

// WithParamInterface adds the parameter to a fixture that is already a Test; TestWithParam would
// bring in a second Test base.
class RowBadRecipes : public RowRecipes, public ::testing::WithParamInterface<BadRecipe> {};

TEST_P(RowBadRecipes, AreRefusedWithTheFileAndTheField) {
  const RecipeRead r = Parse(GetParam().text);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find("levels/Row_07.recipe.json: "), std::string::npos) << r.error;
  // Searched for apart from the file name, so a fragment may stand anywhere in the message; that
  // lets a row give just the field.
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

// Rows differ from a good recipe in the point their name tells. The piece counts 2 and 7 lie one
// step outside the 3 to 6 used by the tests below, and "pictures/zebra" is not among the pictures
// the fixture writes.
INSTANTIATE_TEST_SUITE_P(
    Recipes, RowBadRecipes,
    ::testing::Values(
        BadRecipe{"UnknownRule", R"({"kind": "row_order", "rule": "colour", "picture": "pictures/a", "pieces": 4, "seed": 1})", "rule: expected"},
        BadRecipe{"TooFewPieces", R"({"kind": "row_order", "rule": "strips", "picture": "pictures/a", "pieces": 2, "seed": 1})", "pieces:"},
        BadRecipe{"TooManyPieces", R"({"kind": "row_order", "rule": "count", "picture": "pictures/a", "pieces": 7, "seed": 1})", "pieces:"},
        BadRecipe{"StripsWithAnAlternative", R"({"kind": "row_order", "rule": "strips", "picture": "pictures/a", "pieces": 4, "seed": 1, "alternative": true})", "alternative:"},
        BadRecipe{"SizeWithOnePicture", R"({"kind": "row_order", "rule": "size", "picture": "pictures/a", "pieces": 3, "seed": 1})", "picture:"},
        BadRecipe{"SizeWithTooFewPictures", R"({"kind": "row_order", "rule": "size", "pictures": ["pictures/a", "pictures/b"], "pieces": 3, "seed": 1})", "pictures:"},
        BadRecipe{"CountWithAList", R"({"kind": "row_order", "rule": "count", "pictures": ["pictures/a"], "picture": "pictures/a", "pieces": 3, "seed": 1})", "pictures:"},
        BadRecipe{"MissingPicture", R"({"kind": "row_order", "rule": "strips", "picture": "pictures/zebra", "pieces": 3, "seed": 1})", "picture:"},
        BadRecipe{"UnknownField", R"({"kind": "row_order", "rule": "strips", "picture": "pictures/a", "pieces": 3, "seed": 1, "colour": 2})", "colour"}),
    [](const auto& info) { return std::string(info.param.name); });

// The starting order is never solved, either way round, and leaves most pictures to move.
class RowStartOrders : public ::testing::TestWithParam<int> {};

TEST_P(RowStartOrders, AreNeverSolvedAndNeedMoves) {
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    // Filled in by hand instead of parsed, so no pictures are needed. The rule's own fields go in
    // the details, the seed and kind in the recipe itself.
    LevelRecipe recipe;
    auto r = std::make_shared<RowOrderRecipe>();
    r->rule = "size";
    r->pieces = GetParam();
    // With an alternative allowed, the reversed row is a solution too, so a start must avoid both.
    r->alternative = true;
    recipe.seed = seed;
    recipe.kind = "row_order";
    recipe.details = r;
    const std::vector<int> order = RowStartOrder(recipe);
    std::vector<int> solved(order.size());
    std::iota(solved.begin(), solved.end(), 0);
    // For 4 pictures solved is 0, 1, 2, 3 and this is 3, 2, 1, 0.
    const std::vector<int> reversed(solved.rbegin(), solved.rend());
    EXPECT_NE(order, solved) << "seed " << seed;
    EXPECT_NE(order, reversed) << "seed " << seed;
    EXPECT_GE(RowMovesToSolve(order, solved), 1) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, RowStartOrders, ::testing::Values(3, 4, 5, 6),
                         [](const auto& info) { return std::to_string(info.param) + "Pictures"; });

TEST(RowPlan, TakesThePictureThatBelongsAtTheFirstWrongPlace) {
  const std::vector<int> solution = {1, 2, 3, 4};
  // Place 0 holds 3 but should hold 1, which lies at index 1, so the move is from 1 to 0.
  const auto move = NextRowMove({3, 1, 4, 2}, solution);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->from, 1);
  EXPECT_EQ(move->to, 0);
  EXPECT_EQ(AfterRowMove({3, 1, 4, 2}, *move), (std::vector<int>{1, 3, 4, 2}));
  // A move takes a picture out and slides the others along. After 1, 3, 4, 2 the 2 goes from index
  // 3 to 1 and the row is solved, in 2 moves; swapping would give 1, 2, 4, 3 and need a third.
  EXPECT_EQ(RowMovesToSolve({3, 1, 4, 2}, solution), 2);
  EXPECT_FALSE(NextRowMove(solution, solution)) << "nothing to do in order";
}

TEST(RowLayout, EveryPieceIsAtLeast150ReferencePixelsAcross) {
  for (const char* rule : {"strips", "size", "count"})
    for (int n = 3; n <= 6; ++n) {
      RowOrderRecipe r;
      r.rule = rule;
      r.pieces = n;
      const RowLayout l = RowLayoutOf(r);
      // Layout sizes are in world units of 100 reference pixels, so a piece must be at least 1.5
      // units wide, less a little for rounding.
      EXPECT_GE(l.pieceWidth * 100, 150 - 1e-3) << rule << " " << n;
      // The last slot's centre plus half a piece is the row's right edge, which may reach 5.4 -
      // 0.48 = 4.92 units.
      EXPECT_LE(l.SlotX(n - 1) + l.pieceWidth / 2, 5.4f - 0.48f + 1e-3) << "inside the safe margins";
    }
  for (int n = 3; n <= 6; ++n)
    for (auto [w, h] : {std::pair{400, 800}, {800, 400}, {800, 800}}) {
      // Tall, wide and square drawings are tried. Six strips of 150 pixels need a picture 900
      // wide, more than any of these drawings, so the size has to grow with the number of strips.
      const PixelSize2 size = StripPictureSize(n, w, h);
      EXPECT_GE(size.width / n, 150) << n << " strips of a " << w << "x" << h << " drawing";
    }
}

}  // namespace
}  // namespace toolstest
