// The column-sorting levels of the level tool: what a recipe may say, the board solver,
// a level built from a recipe in a scratch content folder (its scene and sprites, the
// stored arrangement), and the check, which wins it and turns down a level whose columns
// are too small for its items.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/scene/field_codec.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/column_sort/look_alike.h"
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
  // The members exist before this body runs, so root() already names the scratch folder. Each test
  // gets its own fixture object and so links the game again.
  ColumnSortLevelsTest() {
    toolstest::LinkRealGame(root(), /*ownLevelSprites=*/true);
  }
  const fs::path& root() const { return folder.path(); }
  // Reads the text against the real content folder, not the scratch one, so that picture names are
  // looked up among the game's own pictures. The level name and path are fixed, and the path turns
  // up at the front of the error messages.
  RecipeRead Parse(const std::string& text) {
    return ParseRecipe(text, "Sort_90", "levels/Sort_90.recipe.json", PIECEWISE_CONTENT_DIR);
  }
  // Takes the recipe through the file, as the tool would: written, read back, then built. A recipe
  // that doesn't read is recorded as a failure here, so a test that wants a refusal from Build
  // must use a recipe that reads well and is turned down only by BuildLevel.
  LevelBuild Build(const std::string& text) {
    toolstest::WriteText(root() / "levels/Sort_90.recipe.json", text);
    const RecipeRead read = ReadRecipe(root() / "levels/Sort_90.recipe.json", root());
    EXPECT_TRUE(read.ok()) << read.error;
    return BuildLevel(read.recipe, root());
  }
  // Reads the file anew at each call, so a scene that was rebuilt or edited on disk is seen as it
  // is now.
  Json Scene() {
    std::ifstream in(root() / "scenes/Sort_90.json");
    return Json::parse(in);
  }

  toolstest::ScratchFolder folder{"column-sort-levels"};
};

// Accepted recipes come first, with the values they leave out filled in, then a table of refusals
// that each name the field at fault.
TEST_F(ColumnSortLevelsTest, RecipesSayKindsCapacityAndRoomOrAreRefusedByField) {
  const RecipeRead good = Parse(
      R"({"kind": "column_sort", "kinds": 3, "capacity": 4, "perKind": 3, "seed": 2, "autoConfuse": false, "look": "jar"})");
  ASSERT_TRUE(good.ok()) << good.error;
  // No spare column is needed here: three kinds of three take 9 of the 3 x 4 = 12 slots, which
  // leaves three free to move through.
  EXPECT_EQ(good.recipe.as<ColumnSortRecipe>().columns(), 3);
  // The recipe names no pictures, yet one is chosen for each kind.
  EXPECT_EQ(good.recipe.as<ColumnSortRecipe>().pictures.size(), 3u);
  EXPECT_FALSE(good.recipe.as<ColumnSortRecipe>().autoConfuse);
  EXPECT_FALSE(good.recipe.as<ColumnSortRecipe>().hasBand());
  const RecipeRead banded = Parse(
      R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 2, "fewestMoves": [3, 5], "tutorial": true})");
  ASSERT_TRUE(banded.ok()) << banded.error;
  // A reference into banded.recipe, so banded has to outlive it.
  const auto& band = banded.recipe.as<ColumnSortRecipe>();
  EXPECT_EQ(band.fewestLeast, 3);
  EXPECT_EQ(band.fewestMost, 5);
  EXPECT_FALSE(band.autoConfuse) << "a level kept to a band keeps its arrangement";
  EXPECT_TRUE(band.tutorial);
  // Six is the largest number of kinds allowed, so this also shows that the default pictures hold
  // no look-alike pair.
  const RecipeRead sixKinds = Parse(R"({"kind": "column_sort", "kinds": 6, "capacity": 3, "spare": 1, "seed": 2})");
  EXPECT_TRUE(sixKinds.ok()) << "the built-in pictures are told apart: " << sixKinds.error;
  struct Case {
    const char* text;
    const char* says;
  };
  // Each row breaks one rule, and many give just the start of the message. In the last row the
  // recipe lists the sailboat first while the message names the owl first: the pair is reported in
  // a fixed order, not in the recipe's. The tutorial row is refused although the banded recipe
  // above may have a tutorial, since the band is what keeps its arrangement.
  for (const Case& c : std::vector<Case>{
           {R"({"kind": "column_sort", "kinds": 7, "capacity": 4, "spare": 1, "seed": 1})", "kinds: expected a whole number from 2 to 6"},
           {R"({"kind": "column_sort", "kinds": 3, "capacity": 6, "spare": 1, "seed": 1})", "capacity: expected a whole number from 3 to 5"},
           {R"({"kind": "column_sort", "kinds": 3, "capacity": 3, "seed": 1})", "spare: every slot would be taken"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "pictures": ["pictures/owl", "pictures/owl"]})", "pictures: \"pictures/owl\" twice"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "pictures": ["pictures/owl", "pictures/gone"]})", "pictures: no picture \"pictures/gone\""},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "look": "box"})", "look: expected"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "pieces": 4})", "pieces: not a recipe field of kind column_sort"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "fewestMoves": [6, 4]})", "fewestMoves: expected [least, most], whole numbers from 1 to 40, least first, not [6,4]"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "fewestMoves": 5})", "fewestMoves: expected [least, most]"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "fewestMoves": [0, 3]})", "fewestMoves: expected [least, most]"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "fewestMoves": [2, 3], "autoConfuse": true})", "autoConfuse: a level dealt anew at every start cannot keep to fewestMoves"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "tutorial": true})", "tutorial: the hand shows a move of the stored arrangement"},
           {R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "pictures": ["pictures/sailboat", "pictures/owl"]})", "pictures: \"pictures/owl\" and \"pictures/sailboat\" look too much alike to share a level"},
       }) {
    // A search for a part, not a comparison of the whole: the file path must stand right before
    // the field name, and whatever follows the expected words is free.
    const RecipeRead read = Parse(c.text);
    EXPECT_NE(read.error.find(std::string("levels/Sort_90.recipe.json: ") + c.says), std::string::npos)
        << c.text << "\n" << read.error;
  }
}

// The solver may return any way that works, so the moves are played out on a copy and judged by
// where they end, not compared with a fixed list.
TEST(ColumnSortSolver, FindsAWayOnlyWhereThereIsOne) {
  // Six items fill two columns of three, and the empty third column gives the only free slots at
  // the start.
  const std::vector<std::vector<int>> board{{1, 2, 1}, {2, 1, 2}, {}};
  const auto moves = SolveColumns(board, {3, 3, 3});
  ASSERT_TRUE(moves.has_value());
  auto b = board;
  for (const SortMove& m : *moves) {
    auto& from = b[static_cast<std::size_t>(m.from)];
    auto& to = b[static_cast<std::size_t>(m.to)];
    // This has to stop the test, not just record a failure, because back() and pop_back() on an
    // empty column are undefined.
    ASSERT_FALSE(from.empty());
    ASSERT_LT(to.size(), 3u) << "never onto a full column";
    to.push_back(from.back());
    from.pop_back();
  }
  EXPECT_TRUE(ColumnsSorted(b));
  // The same two columns without the third: every slot is taken, so no first move exists and the
  // result is empty.
  EXPECT_FALSE(SolveColumns({{1, 2, 1}, {2, 1, 2}}, {3, 3}).has_value()) << "no free slot";
  // Sorted means one kind to a column and one column to a kind. An empty column does no harm, and
  // a column need not be full; below, kind 1 lies in two columns, which is enough to fail.
  EXPECT_TRUE(ColumnsSorted({{1, 1}, {}, {2}}));
  EXPECT_FALSE(ColumnsSorted({{1}, {1}, {2, 2}}));
}

// Looks at what the build leaves on disk first, the sprites and then the scene's structure, and
// only then runs the check over the same level.
TEST_F(ColumnSortLevelsTest, BuiltLevelHasItsColumnsItemsAndSpritesAndPassesTheCheck) {
  const LevelBuild built = Build(
      R"({"kind": "column_sort", "kinds": 3, "capacity": 3, "spare": 1, "seed": 4, "autoConfuse": false, "look": "shelf"})");
  ASSERT_TRUE(built.ok()) << built.error;
  // One sprite for each of the three kinds, numbered from 1, and one shared by the columns.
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
    // The first child is the column's Base, so it is taken off the count of items.
    items += static_cast<int>(column["children"].size()) - 1;
  }
  // Three kinds and one spare make four columns; three kinds of three make nine items.
  EXPECT_EQ(columns, 4);
  EXPECT_EQ(items, 9);

  const LevelCheck check = CheckLevel(root(), "Sort_90");
  EXPECT_TRUE(check.ok()) << check.error;
  EXPECT_EQ(check.pieces, 9);
  EXPECT_GE(check.hints, 1);
  // The spacing is part of what is compared, so a change to the layout of the report line shows up
  // here. The time after "in" differs from run to run and is left out.
  EXPECT_NE(check.Line().find("Sort_90    column_sort   9 pieces  solved by moves in"), std::string::npos)
      << check.Line();
}

TEST_F(ColumnSortLevelsTest, CheckTurnsDownALevelWhoseColumnsAreTooSmall) {
  // The level is built whole first, so that the edited slot count is the one thing that can make
  // the check fail.
  ASSERT_TRUE(Build(R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 4})").ok());
  Json scene = Scene();
  // Two slots a column: six items, room for only six, but a kind of three no longer fits
  // the column a hint fills with it.
  for (Json& column : scene["objects"][0]["children"])
    for (Json& component : column["components"])
      if (component["type"] == "MG04_DropZone") component["fields"]["count"] = 2;
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // CheckLevel reads it. A named stream would have to be closed first.
  std::ofstream(root() / "scenes/Sort_90.json") << scene.dump(1);
  const LevelCheck check = CheckLevel(root(), "Sort_90");
  EXPECT_FALSE(check.ok());
  EXPECT_NE(check.error.find("Sort_90: "), std::string::npos) << check.error;
}


// The fewest moves, found the slow and sure way: every board one move further, in turn.
int FewestByBreadth(const std::vector<std::vector<int>>& start, int capacity) {
  // Boards already reached, the start included. Without it, moving an item there and back would
  // keep the search going for ever. Columns are told apart by place, so two boards that differ
  // only in column order count as two.
  std::set<std::vector<std::vector<int>>> seen{start};
  std::vector<std::vector<std::vector<int>>> layer{start};
  // The layer holds every board first reached after exactly this many moves, so the first sorted
  // board met gives the fewest. A board sorted at the start returns 0.
  for (int moves = 0; !layer.empty(); ++moves) {
    std::vector<std::vector<std::vector<int>>> next;
    for (const auto& board : layer) {
      if (ColumnsSorted(board)) return moves;
      for (std::size_t from = 0; from < board.size(); ++from)
        for (std::size_t to = 0; to < board.size(); ++to) {
          // Skips what the game has no move for: a column onto itself, out of an empty column, or
          // onto a full one.
          if (from == to || board[from].empty() || static_cast<int>(board[to].size()) >= capacity) continue;
          auto b = board;
          b[to].push_back(b[from].back());
          b[from].pop_back();
          // The set keeps its own copy, and only then is the board moved into the next layer; the
          // other way round an emptied board would be stored.
          if (seen.insert(b).second) next.push_back(std::move(b));
        }
    }
    layer = std::move(next);
  }
  // No new board was left to try. No list of moves has this size, so it can't pass for an answer
  // in the comparison below.
  return -1;
}

// Compares the solver's count with the plain search above, which shares no code with it but
// ColumnsSorted, and then plays the moves to see that they really sort the board.
TEST(ColumnSortSolver, ShortestSortTakesTheFewestMovesThereAre) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> board;
    int capacity;
  };
  // The boards are kept small because the plain search visits every reachable one. The first takes
  // two moves: the 2 leaves column 0 for column 1, then the 1 of column 2 joins the one left in
  // column 0. The last takes none, so a way must be returned that is present but empty.
  const std::vector<Case> cases{
      {"one move gathers a kind", {{1, 2}, {2}, {1}}, 2},
      {"a kind split over two columns, the taller stays", {{1}, {1, 1}, {2, 2, 2}}, 3},
      {"two kinds crossed", {{1, 2, 1}, {2, 1, 2}, {}}, 3},
      {"three kinds, one spare column", {{3, 1, 2}, {2, 3, 1}, {1, 2, 3}, {}}, 3},
      {"two kinds of four, nearly packed", {{1, 2, 2, 1}, {2, 1, 1}, {2}}, 4},
      {"already sorted", {{1, 1}, {}, {2, 2}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ShortestSort takes a slot count for each column, while the plain search takes one number for
    // all, so the two agree only on boards of equal columns.
    const std::vector<int> capacity(c.board.size(), c.capacity);
    const auto way = ShortestSort(c.board, capacity);
    ASSERT_TRUE(way.has_value());
    EXPECT_EQ(static_cast<int>(way->size()), FewestByBreadth(c.board, c.capacity));
    auto b = c.board;
    for (const SortMove& m : *way) {
      auto& from = b[static_cast<std::size_t>(m.from)];
      auto& to = b[static_cast<std::size_t>(m.to)];
      ASSERT_FALSE(from.empty());
      ASSERT_LT(static_cast<int>(to.size()), c.capacity) << "never onto a full column";
      to.push_back(from.back());
      from.pop_back();
    }
    EXPECT_TRUE(ColumnsSorted(b));
  }
  // Having no way to sort must be told apart from needing no moves: this is an empty optional, not
  // an empty list.
  EXPECT_FALSE(ShortestSort({{1, 2, 1}, {2, 1, 2}}, {3, 3}).has_value()) << "no free slot";
}

// Kinds by column, bottom first, and each column's slots, as a built scene stores them.
struct StoredBoard {
  std::vector<std::vector<int>> kinds;
  std::vector<int> capacity;
};

// Reads the board back out of a stored scene, so that the solver can be asked about what was
// really written instead of what the recipe wanted.
StoredBoard BoardIn(const Json& scene) {
  StoredBoard b;
  for (const Json& column : scene["objects"][0]["children"]) {
    // Added before any item is looked for, so an empty column keeps its place and the indices stay
    // in step with capacity.
    b.kinds.emplace_back();
    for (const Json& component : column["components"])
      if (component["type"] == "MG04_DropZone") b.capacity.push_back(component["fields"]["count"].get<int>());
    // Base carries no MG04_DraggeableItem and so adds nothing. Children are stored bottom first,
    // which is the order the solver expects. An item whose scene leaves out its type counts as
    // kind 1.
    for (const Json& child : column["children"])
      for (const Json& component : child["components"])
        if (component["type"] == "MG04_DraggeableItem")
          b.kinds.back().push_back(component["fields"].value("type", 1));
  }
  return b;
}

// Builds each recipe, solves the stored board for its fewest moves and expects that number within
// the band, both ends included.
TEST_F(ColumnSortLevelsTest, ABandKeepsTheStoredArrangementToItsFewestMovesSeedBySeed) {
  struct Case {
    const char* shape;
    int least, most;
  };
  // The first two rows share one shape with different bands, so the band alone must change which
  // deal is kept. The first band allows a single number, 2.
  for (const Case& c : std::vector<Case>{
           {R"("kinds": 2, "capacity": 3, "spare": 1)", 2, 2},
           {R"("kinds": 2, "capacity": 3, "spare": 1)", 5, 6},
           {R"("kinds": 3, "capacity": 3, "spare": 1)", 8, 9},
       })
    for (int seed : {1, 2, 3}) {
      // The pieces join into one recipe, such as kinds 2, capacity 3, spare 1, seed 1 and
      // fewestMoves [2, 2].
      const std::string recipe = std::string(R"({"kind": "column_sort", )") + c.shape +
                                 R"(, "seed": )" + std::to_string(seed) + R"(, "fewestMoves": [)" +
                                 std::to_string(c.least) + ", " + std::to_string(c.most) + "]}";
      SCOPED_TRACE(recipe);
      ASSERT_TRUE(Build(recipe).ok());
      const Json scene = Scene();
      const StoredBoard board = BoardIn(scene);
      const auto way = ShortestSort(board.kinds, board.capacity);
      ASSERT_TRUE(way.has_value());
      EXPECT_GE(static_cast<int>(way->size()), c.least);
      EXPECT_LE(static_cast<int>(way->size()), c.most);
      // A fresh deal at the start of play would throw away the arrangement that was just measured,
      // so the scene must say false outright.
      for (const Json& component : scene["objects"][0]["components"]) {
        if (component["type"] == "Minigame04") {
          EXPECT_EQ(component["fields"]["autoConfuse"], false);
        }
      }
      // Builds a second time over the first and compares the whole scene, not just the board.
      ASSERT_TRUE(Build(recipe).ok());
      EXPECT_EQ(Scene(), scene) << "the same seed deals the same board";
    }
}

// The band is within the allowed 1 to 40, so the recipe reads well; it is the search through the
// deals that finds nothing and gives up after 200.
TEST_F(ColumnSortLevelsTest, ABandNoDealMeetsIsRefusedNamingTheRecipe) {
  const LevelBuild built = Build(
      R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 7, "fewestMoves": [30, 40]})");
  EXPECT_FALSE(built.ok());
  // The message goes on with the numbers of moves the deals did take, which are left open here.
  EXPECT_NE(built.error.find("levels/Sort_90.recipe.json: fewestMoves: none of 200 deals of seed 7 "
                             "takes 30 to 40 moves at fewest (they took "),
            std::string::npos)
      << built.error;
  EXPECT_FALSE(fs::exists(root() / "scenes/Sort_90.json")) << "nothing half made is left";
}

TEST_F(ColumnSortLevelsTest, EveryLookAlikePairIsKeptOutOfALevel) {
  // An empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(LookAlikePictures().empty());
  for (const auto& [one, other] : LookAlikePictures()) {
    SCOPED_TRACE(one + " / " + other);
    // A pair that names a picture no longer in the content would guard nothing, so both files must
    // exist.
    for (const std::string& p : {one, other})
      EXPECT_TRUE(fs::exists(fs::path(PIECEWISE_CONTENT_DIR) / "sprites" / (p + ".png"))) << p;
    // The pair is given in reverse and behind a third picture, so it must be found wherever it
    // stands in the list, and still be named in the table's order.
    const RecipeRead read = Parse(R"({"kind": "column_sort", "kinds": 3, "capacity": 3, "spare": 1, "seed": 1, "pictures": ["pictures/grapes", ")" +
                                  other + R"(", ")" + one + R"("]})");
    EXPECT_NE(read.error.find("pictures: \"" + one + "\" and \"" + other + "\" look too much alike"),
              std::string::npos)
        << read.error;
  }
}

// How large a picture shows depends on its shape and on how many columns share the screen, so the
// refusal comes from the build, once both are known.
TEST_F(ColumnSortLevelsTest, AnItemShowingUnder100PixelsIsRefusedByBuildAndByCheck) {
  struct Case {
    const char* what;
    const char* recipe;
    const char* refusal;  // empty: it builds
  };
  // The cow is the same in both rows: it passes with 3 + 1 = 4 columns and is refused with 4 + 2 =
  // 6. That last message is cut after the 9, which leaves the exact size open.
  for (const Case& c : std::vector<Case>{
           {"a long car, even in few columns",
            R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 1, "pictures": ["pictures/car", "pictures/fish"]})",
            "levels/Sort_90.recipe.json: pictures: \"pictures/car\" shows only 80 px on its smaller side"},
           {"a wide cow in four columns",
            R"({"kind": "column_sort", "kinds": 3, "capacity": 3, "spare": 1, "seed": 1, "pictures": ["pictures/cow", "pictures/fish", "pictures/grapes"]})",
            ""},
           {"the same cow in six columns",
            R"({"kind": "column_sort", "kinds": 4, "capacity": 3, "spare": 2, "seed": 1, "pictures": ["pictures/cow", "pictures/fish", "pictures/grapes", "pictures/elephant"]})",
            "levels/Sort_90.recipe.json: pictures: \"pictures/cow\" shows only 9"},
       }) {
    SCOPED_TRACE(c.what);
    const LevelBuild built = Build(c.recipe);
    if (std::string(c.refusal).empty()) {
      EXPECT_TRUE(built.ok()) << built.error;
    } else {
      EXPECT_NE(built.error.find(c.refusal), std::string::npos) << built.error;
    }
  }
  // A scene whose item was shrunk after building: the check measures what the player sees.
  ASSERT_TRUE(Build(R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 4, "autoConfuse": false})").ok());
  // The untouched level must pass, or the failure further down would say nothing about the smaller
  // item.
  ASSERT_TRUE(CheckLevel(root(), "Sort_90").ok());
  Json scene = Scene();
  // The first column's child 1, as child 0 is its Base. This needs a deal that puts at least one
  // item in the first column.
  Json& item = scene["objects"][0]["children"][0]["children"][1];
  for (Json& component : item["components"])
    if (component["type"] == "RectTransform") component["fields"]["sizeDelta"] = {0.8, 0.8};
  std::ofstream(root() / "scenes/Sort_90.json") << scene.dump(1);
  const LevelCheck check = CheckLevel(root(), "Sort_90");
  EXPECT_FALSE(check.ok());
  // The check names both the scene object and its sprite, so the item can be found from the
  // message alone. The sprite's number is left open because it depends on the deal.
  EXPECT_NE(check.error.find(item["name"].get<std::string>() + " (\"levels/Sort_90/item_"), std::string::npos)
      << check.error;
  EXPECT_NE(check.error.find("px on its smaller side, under the 100 px an item needs"), std::string::npos)
      << check.error;
}

// Solves the stored board again and expects the hand to show that solution's first move. Several
// shortest ways may exist, so this holds only while ShortestSort gives the same one for the same
// board.
TEST_F(ColumnSortLevelsTest, ATutorialLevelShowsTheFirstMoveOfAShortestWay) {
  ASSERT_TRUE(Build(R"({"kind": "column_sort", "kinds": 2, "capacity": 3, "spare": 1, "seed": 3, "fewestMoves": [3, 4], "tutorial": true})").ok());
  const Json scene = Scene();
  const StoredBoard board = BoardIn(scene);
  const auto way = ShortestSort(board.kinds, board.capacity);
  ASSERT_TRUE(way.has_value());
  // The controller comes first and the tutorial overlay second; the lookups below rely on that
  // order.
  ASSERT_EQ(scene["objects"].size(), 2u);
  const Json& overlay = scene["objects"][1];
  EXPECT_EQ(overlay["name"], "Tutorial");
  // Starts at 0, so an overlay without the component fails the comparison below as well.
  int counted = 0;
  for (const Json& component : overlay["components"])
    if (component["type"] == "Minigame01_Tutorial") counted = component["fields"]["countTouchDestroy"];
  EXPECT_GE(counted, 1000) << "presses never take the hand away";
  for (const Json& component : scene["objects"][0]["components"]) {
    if (component["type"] == "Minigame04") {
      // The controller needs this reference to take the hand away once the board has changed.
      EXPECT_EQ(component["fields"]["tutorial"], Json({{"ref", "Tutorial"}}));
    }
  }
  // The hand slides from the top item of the first move's column to the slot where it lands.
  const Json* slide = nullptr;
  // Points into scene, which stays unchanged for the rest of the test. The first child of the
  // overlay is the one that moves.
  for (const Json& component : overlay["children"][0]["components"])
    if (component["type"] == "Vector2ReflectionTween") slide = &component["fields"];
  ASSERT_NE(slide, nullptr);
  const auto& columns = scene["objects"][0]["children"];
  // Columns are stored in world units and the slide in units a hundred times smaller, so a column
  // at x = -3 is expected at -300.
  auto columnX = [&](int c) { return columns[static_cast<std::size_t>(c)]["position"][0].get<float>() * 100; };
  // Only the x of both ends is compared, which shows the right columns but not the height of the
  // slots.
  EXPECT_NEAR((*slide)["from"][0].get<float>(), columnX(way->front().from), 0.5f);
  EXPECT_NEAR((*slide)["to"][0].get<float>(), columnX(way->front().to), 0.5f);
}
}  // namespace
}  // namespace minigametest
