// The shipped column-sorting levels: at least 26, each stored board sorted at fewest in as
// many moves as its recipe's band says, the bands rising from the first level to the last
// (a dip of one level at most), and the tenth level with pictures of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/scene/field_codec.h"
#include "tools/levels/column_sort/recipe.h"
#include "tools/levels/column_sort/solver.h"
#include "tools/levels/level_recipe.h"

namespace toolstest {
namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;
using engine::Json;

// Reads the shipped recipes from Sort_01 upward, rebuilds each level's board from its stored scene
// and solves it for the fewest moves. Both tests start from that same list: the first holds the
// solved counts against the recipes' bands, the second compares the picture lists. The list has no
// gaps, so the level numbered n sits at index n - 1.
struct ShippedSortLevel {
  std::string name;
  ColumnSortRecipe recipe;
  // Stays at -1 when the solver finds no way.
  int fewestMoves = -1;
};

// Every content/levels/Sort_NN recipe in order, with the fewest moves of its stored board.
std::vector<ShippedSortLevel> ShippedSortLevels() {
  const fs::path content = PIECEWISE_CONTENT_DIR;
  std::vector<ShippedSortLevel> levels;
  for (int n = 1; n < 100; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "Sort_%02d", n);
    const fs::path file = content / "levels" / (std::string(name) + ".recipe.json");
    // Reading stops at the first number without a recipe, so a missing Sort_05 would leave four
    // levels, too few for either test.
    if (!fs::exists(file)) break;
    const RecipeRead read = ReadRecipe(file, content);
    EXPECT_TRUE(read.ok()) << read.error;
    if (!read.ok()) break;
    ShippedSortLevel level{name, read.recipe.as<ColumnSortRecipe>()};
    std::ifstream in(content / "scenes" / (level.name + ".json"));
    const Json scene = Json::parse(in);
    std::vector<std::vector<int>> board;
    std::vector<int> capacity;
    for (const Json& column : scene["objects"][0]["children"]) {
      // Opened before the column's children are read, so that an empty column keeps its place and
      // board[i] still pairs with capacity[i].
      board.emplace_back();
      for (const Json& component : column["components"])
        if (component["type"] == "MG04_DropZone")
          capacity.push_back(component["fields"]["count"].get<int>());
      // Items are stacked in child order, and one whose fields leave out the type counts as type
      // 1.
      for (const Json& child : column["children"])
        for (const Json& component : child["components"])
          if (component["type"] == "MG04_DraggeableItem")
            board.back().push_back(component["fields"].value("type", 1));
    }
    if (const auto way = ShortestSort(board, capacity))
      level.fewestMoves = static_cast<int>(way->size());
    levels.push_back(std::move(level));
  }
  return levels;
}

TEST(ShippedSortLevels, EachTakesTheMovesOfItsBandAndTheBandsRise) {
  const auto levels = ShippedSortLevels();
  ASSERT_GE(levels.size(), 26u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const ShippedSortLevel& l = levels[i];
    SCOPED_TRACE(l.name);
    ASSERT_TRUE(l.recipe.hasBand()) << "every level says how hard it is";
    EXPECT_FALSE(l.recipe.autoConfuse);
    EXPECT_GE(l.fewestMoves, l.recipe.fewestLeast);
    EXPECT_LE(l.fewestMoves, l.recipe.fewestMost);
    // Each band is held against the one two levels back: least moves of 5, 4, 5 pass, while 6, 5,
    // 5 fail at the third, because 5 is below 6.
    if (i >= 2) {
      EXPECT_GE(l.recipe.fewestLeast, levels[i - 2].recipe.fewestLeast) << "a dip lasts one level";
    }
  }
  for (const ShippedSortLevel& l : levels) {
    EXPECT_GE(l.fewestMoves, levels.front().fewestMoves) << l.name << ": the first is the gentlest";
    EXPECT_LE(l.fewestMoves, levels.back().fewestMoves) << l.name << ": the last is the hardest";
  }
  // If the first level takes 3 moves, the last must take at least 12.
  EXPECT_GE(levels.back().fewestMoves, 4 * levels.front().fewestMoves);
  EXPECT_TRUE(levels.front().recipe.tutorial) << "the first level shows the move";
}

TEST(ShippedSortLevels, TheTenthLevelHasPicturesOfItsOwn) {
  const auto levels = ShippedSortLevels();
  ASSERT_GE(levels.size(), 10u);
  // Index 9 is Sort_10, which the loop passes over by name so that it isn't compared with itself.
  const std::vector<std::string>& own = levels[9].recipe.pictures;
  for (const ShippedSortLevel& l : levels) {
    if (l.name == "Sort_10") continue;
    for (const std::string& p : l.recipe.pictures)
      EXPECT_EQ(std::count(own.begin(), own.end(), p), 0) << l.name << " also shows " << p;
  }
}

}  // namespace
}  // namespace toolstest
