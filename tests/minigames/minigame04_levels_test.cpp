// The column-sorting levels of the level tool: what a recipe may say, the board solver,
// a level built from a recipe in a scratch content folder (its scene and sprites, the
// stored arrangement), and the check, which wins it and turns down a level whose columns
// are too small for its items.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/field_codec.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/column_sort/recipe.h"
#include "tools/levels/level_check.h"
#include "tools/levels/column_sort/solver.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/level_recipe.h"

namespace minigametest {
namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;
using engine::Json;

// A content folder with the real game beside it (boot scene, sounds, pictures) and
// column-sorting recipes of the test's own.
class ColumnSortLevelsTest : public ::testing::Test {
 protected:
  ColumnSortLevelsTest() {
    toolstest::LinkRealGame(root(), /*ownLevelSprites=*/true);
  }
  const fs::path& root() const { return folder.path(); }
  RecipeRead Parse(const std::string& text) {
    return ParseRecipe(text, "Sort_90", "levels/Sort_90.recipe.json", PIECEWISE_CONTENT_DIR);
  }
  LevelBuild Build(const std::string& text) {
    toolstest::WriteText(root() / "levels/Sort_90.recipe.json", text);
    const RecipeRead read = ReadRecipe(root() / "levels/Sort_90.recipe.json", root());
    EXPECT_TRUE(read.ok()) << read.error;
    return BuildLevel(read.recipe, root());
  }
  Json Scene() {
    std::ifstream in(root() / "scenes/Sort_90.json");
    return Json::parse(in);
  }

  toolstest::ScratchFolder folder{"column-sort-levels"};
};

TEST_F(ColumnSortLevelsTest, RecipesSayKindsCapacityAndRoomOrAreRefusedByField) {
  const RecipeRead good = Parse(
      R"({"kind": "column_sort", "kinds": 3, "capacity": 4, "perKind": 3, "seed": 2, "autoConfuse": false, "look": "jar"})");
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.recipe.as<ColumnSortRecipe>().columns(), 3);
  EXPECT_EQ(good.recipe.as<ColumnSortRecipe>().pictures.size(), 3u);
  EXPECT_FALSE(good.recipe.as<ColumnSortRecipe>().autoConfuse);
  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"kind": "column_sort", "kinds": 7, "capacity": 4, "spare": 1, "seed": 1})", "kinds: expected a whole number from 2 to 6"},
           {R"({"kind": "column_sort", "kinds": 3, "capacity": 6, "spare": 1, "seed": 1})", "capacity: expected a whole number from 3 to 5"},
           {R"({"kind": "column_sort", "kinds": 3, "capacity": 3, "seed": 1})", "spare: every slot would be taken"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "pictures": ["pictures/owl", "pictures/owl"]})", "pictures: \"pictures/owl\" twice"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "pictures": ["pictures/owl", "pictures/gone"]})", "pictures: no picture \"pictures/gone\""},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "look": "box"})", "look: expected"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "pieces": 4})", "pieces: not a recipe field of kind column_sort"},
       }) {
    const RecipeRead read = Parse(c.text);
    EXPECT_NE(read.error.find(std::string("levels/Sort_90.recipe.json: ") + c.says), std::string::npos)
        << c.text << "\n" << read.error;
  }
}

TEST(ColumnSortSolver, FindsAWayOnlyWhereThereIsOne) {
  const std::vector<std::vector<int>> board{{1, 2, 1}, {2, 1, 2}, {}};
  const auto moves = SolveColumns(board, {3, 3, 3});
  ASSERT_TRUE(moves.has_value());
  auto b = board;
  for (const SortMove& m : *moves) {
    auto& from = b[static_cast<std::size_t>(m.from)];
    auto& to = b[static_cast<std::size_t>(m.to)];
    ASSERT_FALSE(from.empty());
    ASSERT_LT(to.size(), 3u) << "never onto a full column";
    to.push_back(from.back());
    from.pop_back();
  }
  EXPECT_TRUE(ColumnsSorted(b));
  EXPECT_FALSE(SolveColumns({{1, 2, 1}, {2, 1, 2}}, {3, 3}).has_value()) << "no free slot";
  EXPECT_TRUE(ColumnsSorted({{1, 1}, {}, {2}}));
  EXPECT_FALSE(ColumnsSorted({{1}, {1}, {2, 2}}));
}

TEST_F(ColumnSortLevelsTest, BuiltLevelHasItsColumnsItemsAndSpritesAndPassesTheCheck) {
  const LevelBuild built = Build(
      R"({"kind": "column_sort", "kinds": 3, "capacity": 3, "spare": 1, "seed": 4, "autoConfuse": false, "look": "shelf"})");
  ASSERT_TRUE(built.ok()) << built.error;
  for (const char* sprite : {"item_1", "item_2", "item_3", "column"})
    EXPECT_TRUE(fs::is_regular_file(root() / "sprites/levels/Sort_90" / (std::string(sprite) + ".png")))
        << sprite;
  const Json scene = Scene();
  const Json& controller = scene["objects"][0];
  EXPECT_EQ(controller["name"], "Minigame04");
  int items = 0, columns = 0;
  for (const Json& column : controller["children"]) {
    ++columns;
    EXPECT_EQ(column["tag"], "DropZone");
    EXPECT_EQ(column["children"][0]["name"], "Base");
    items += static_cast<int>(column["children"].size()) - 1;
  }
  EXPECT_EQ(columns, 4);
  EXPECT_EQ(items, 9);

  const LevelCheck check = CheckLevel(root(), "Sort_90");
  EXPECT_TRUE(check.ok()) << check.error;
  EXPECT_EQ(check.pieces, 9);
  EXPECT_GE(check.hints, 1);
  EXPECT_NE(check.Line().find("Sort_90    column_sort   9 pieces  solved by moves in"), std::string::npos)
      << check.Line();
}

TEST_F(ColumnSortLevelsTest, CheckTurnsDownALevelWhoseColumnsAreTooSmall) {
  ASSERT_TRUE(Build(R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 4})").ok());
  Json scene = Scene();
  // Two slots a column: six items, room for only six, but a kind of three no longer fits
  // the column a hint fills with it.
  for (Json& column : scene["objects"][0]["children"])
    for (Json& component : column["components"])
      if (component["type"] == "MG04_DropZone") component["fields"]["count"] = 2;
  std::ofstream(root() / "scenes/Sort_90.json") << scene.dump(1);
  const LevelCheck check = CheckLevel(root(), "Sort_90");
  EXPECT_FALSE(check.ok());
  EXPECT_NE(check.error.find("Sort_90: "), std::string::npos) << check.error;
}

}  // namespace
}  // namespace minigametest
