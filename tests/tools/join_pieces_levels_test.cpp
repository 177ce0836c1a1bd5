// The piece-joining levels of the level tool: what a recipe may say, the numbering that
// puts each piece beside its neighbours, a level built in a scratch content folder (its
// pieces, sprites and scatter) and the check, which wins it by drags and by hints.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/scene/field_codec.h"
#include "tests/tools/scratch_level_test.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/image.h"
#include "tools/levels/join_pieces/layout.h"
#include "tools/levels/join_pieces/recipe.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/play_area.h"

namespace toolstest {
namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;
using engine::Json;

// Follows a piece-joining recipe from its text to a level that is won. Recipes are parsed first,
// good and bad; then the piece numbering is checked by itself; last, a level of two pictures is
// built in the scratch folder, its sprites and scene are read back, and the level check plays it.
// The built level must exist on disk before the scene or the check is asked for.
class JoinPiecesLevelsTest : public toolstest::ScratchLevelTest {
 protected:
  // Join_90 is the name that the error texts, the sprite folder and the check below all expect.
  JoinPiecesLevelsTest() : ScratchLevelTest("Join_90", "join-pieces-levels") {}
};

TEST_F(JoinPiecesLevelsTest, RecipesSayPicturesAndCutsOrAreRefusedByField) {
  const RecipeRead good = Parse(
      R"({"kind": "join_pieces", "stages": 2, "pictures": ["pictures/owl", "pictures/cow"], "rows": 3, "columns": 2, "seed": 2})");
  ASSERT_TRUE(good.ok()) << good.error;
  // pieces() counts one picture: 3 rows of 2 give 6, though the recipe has two stages.
  EXPECT_EQ(good.recipe.as<JoinPiecesRecipe>().pieces(), 6);
  EXPECT_FALSE(good.recipe.as<JoinPiecesRecipe>().tutorial);
  struct Case {
    const char* text;
    const char* says;
  };
  // Each recipe has one fault, and the message must begin with the field to change. Rows of 5 and
  // columns of 4 lie one past their limits. The 1 by 1 cut is refused for leaving a single piece,
  // with nothing to join, and "pieces" is refused because rows and columns already settle the
  // number.
  for (const Case& c : std::vector<Case>{
           {R"({"kind": "join_pieces", "stages": 3, "pictures": ["pictures/owl"], "rows": 2, "columns": 2, "seed": 1})", "stages: expected a whole number from 1 to 2"},
           {R"({"kind": "join_pieces", "stages": 2, "pictures": ["pictures/owl"], "rows": 2, "columns": 2, "seed": 1})", "pictures: expected a list of 2"},
           {R"({"kind": "join_pieces", "stages": 2, "pictures": ["pictures/owl", "pictures/owl"], "rows": 2, "columns": 2, "seed": 1})", "pictures: \"pictures/owl\" twice"},
           {R"({"kind": "join_pieces", "stages": 1, "pictures": ["pictures/gone"], "rows": 2, "columns": 2, "seed": 1})", "pictures: no picture \"pictures/gone\""},
           {R"({"kind": "join_pieces", "stages": 1, "pictures": ["pictures/owl"], "rows": 5, "columns": 2, "seed": 1})", "rows: expected a whole number from 1 to 4"},
           {R"({"kind": "join_pieces", "stages": 2, "pictures": ["pictures/owl", "pictures/cow"], "rows": 2, "columns": 4, "seed": 1})", "columns: expected a whole number from 1 to 3"},
           {R"({"kind": "join_pieces", "stages": 1, "pictures": ["pictures/owl"], "rows": 1, "columns": 1, "seed": 1})", "columns: a picture of one piece is whole from the start"},
           {R"({"kind": "join_pieces", "stages": 1, "pictures": ["pictures/owl"], "rows": 1, "columns": 2, "seed": 1, "pieces": 4})", "pieces: not a recipe field of kind join_pieces"},
       }) {
    const RecipeRead read = Parse(c.text);
    EXPECT_NE(read.error.find(std::string("levels/Join_90.recipe.json: ") + c.says), std::string::npos)
        << c.text << "\n" << read.error;
  }
}

// In row 0 the numbers end with 3 at the right, and 4 lies directly below it. Numbering every row
// from the left would put 4 at the far side, where it touches 1 and not 3.
TEST(JoinPiecesNumbering, RunsEachRowAndBackSoThatNeighboursTouch) {
  // 3 x 3: 1 2 3 / 6 5 4 / 7 8 9.
  const int expected[3][3] = {{1, 2, 3}, {6, 5, 4}, {7, 8, 9}};
  std::set<int> seen;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(SnakeIndex(r, c, 3), expected[r][c]) << r << "," << c;
      seen.insert(SnakeIndex(r, c, 3));
    }
  EXPECT_EQ(seen.size(), 9u);
}

TEST_F(JoinPiecesLevelsTest, BuiltLevelHasLargeScatteredPiecesAndPassesTheCheck) {
  const LevelBuild built = Build(
      R"({"kind": "join_pieces", "stages": 2, "pictures": ["pictures/owl", "pictures/cow"], "rows": 2, "columns": 2, "seed": 4, "tutorial": true})");
  ASSERT_TRUE(built.ok()) << built.error;
  for (int s = 1; s <= 2; ++s)
    for (int k = 1; k <= 4; ++k) {
      // Stages and pieces both count from 1, so the files run from s1_piece_1.png to
      // s2_piece_4.png.
      const fs::path file = root() / "sprites/levels/Join_90" /
                            ("s" + std::to_string(s) + "_piece_" + std::to_string(k) + ".png");
      std::string why;
      auto image = ReadImage(file, &why);
      ASSERT_TRUE(image) << file << ": " << why;
      // The shorter side is measured, so a long thin piece can't pass by its length.
      EXPECT_GE(std::min(image->width(), image->height()), kLeastPiecePixels) << file;
    }
  const Json scene = Scene();
  // The controller comes first among the objects and the tutorial, when the recipe asks for one,
  // straight after it.
  const Json& controller = scene["objects"][0];
  EXPECT_EQ(controller["name"], "Minigame06");
  EXPECT_EQ(scene["objects"][1]["name"], "Tutorial");
  int pieces = 0;
  for (const Json& stage : controller["children"]) {
    EXPECT_EQ(stage["children"].size(), 4u);
    for (const Json& holder : stage["children"]) {
      // A stage holds holders, and each holder has the piece as its first child; the tag belongs
      // on the piece, not on the holder.
      const Json& piece = holder["children"][0];
      EXPECT_EQ(piece["tag"], "DropZone");
      ++pieces;
    }
  }
  // Two stages of four; the count also fails if the controller has no stages and the loops never
  // ran.
  EXPECT_EQ(pieces, 8);

  const LevelCheck check = CheckLevel(root(), "Join_90");
  EXPECT_TRUE(check.ok()) << check.error;
  EXPECT_EQ(check.pieces, 8);
  // A picture of 4 pieces is whole after 3 joins, so two pictures take 6.
  EXPECT_EQ(check.hints, 6) << "one hint a join";
}

}  // namespace
}  // namespace toolstest
