// Pair-sorting levels as the tools make them: the recipe's fields and their refusals, the
// search that sorts a board (checked by replaying its moves), and the deal of a made level:
// the first zone empty, every other slot filled, not won, sortable, cards big enough to
// touch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/sort_pairs/minigame09.h"
#include "game/minigames/sort_pairs/minigame09_tutorial.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/play_area.h"
#include "tools/levels/sort_pairs/art.h"
#include "tools/levels/sort_pairs/recipe.h"
#include "tools/levels/sort_pairs/scene.h"
#include "tools/levels/sort_pairs/solver.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;

// ---- The search -------------------------------------------------------------------------

struct BoardCase {
  const char* name;
  // One inner list per zone, one number per slot: 0 is a free slot, any other number is the kind
  // of the card lying there.
  PairBoard board;
  bool sortable;
};

class PairSearch : public ::testing::TestWithParam<BoardCase> {};

// The moves are judged by replaying them, not against a fixed list, so the search may change its
// order of moves as long as the board ends sorted.
TEST_P(PairSearch, FindsMovesThatSortTheBoardWhenThereAreAny) {
  const auto moves = SolvePairs(GetParam().board);
  // An already sorted board must still give a value; an empty optional means that the board cannot
  // be sorted.
  ASSERT_EQ(moves.has_value(), GetParam().sortable);
  if (!moves) return;
  PairBoard board = GetParam().board;
  for (const PairMove& m : *moves) {
    // AfterMove returns the board unchanged when a move cannot be made, so a bad move from the
    // search shows here and stops the replay.
    const PairBoard next = AfterMove(board, m);
    ASSERT_NE(next, board) << "a move that changes nothing";
    board = next;
  }
  EXPECT_TRUE(PairsSorted(board));
}

// In OneMove, taking the 1 of the first zone to the last gives {0, 0}, {2, 2}, {1, 1}, which is
// sorted although a zone is empty. NoFreeSlot fails because no card has anywhere to go, and
// ALoneKind because its single 1 can never be paired.
INSTANTIATE_TEST_SUITE_P(
    Boards, PairSearch,
    ::testing::Values(BoardCase{"AlreadySorted", {{1, 1}, {0, 0}}, true},
                      BoardCase{"OneMove", {{1, 0}, {2, 2}, {1, 0}}, true},
                      BoardCase{"ThreeMixed", {{0, 0}, {1, 2}, {3, 1}, {2, 3}}, true},
                      BoardCase{"TenPairs",
                                {{0, 0},
                                 {1, 2},
                                 {3, 4},
                                 {5, 6},
                                 {7, 8},
                                 {9, 10},
                                 {2, 1},
                                 {4, 3},
                                 {6, 5},
                                 {8, 7},
                                 {10, 9}},
                                true},
                      BoardCase{"NoFreeSlot", {{1, 2}, {2, 1}}, false},
                      BoardCase{"ALoneKind", {{1, 0}, {2, 2}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PairSearch, AMoveOntoAFullZoneOrFromAFreeSlotChangesNothing) {
  const PairBoard board{{1, 2}, {2, 1}, {0, 0}};
  // A move is the zone and slot it takes from, then the zone it goes to. Here the 1 in zone 0
  // would go to zone 1, which is full.
  EXPECT_EQ(AfterMove(board, {0, 0, 1}), board);
  EXPECT_EQ(AfterMove(board, {2, 0, 0}), board);
  // The 2 in slot 1 of zone 0 lands in the first slot of the empty zone 2 and leaves a 0 behind.
  EXPECT_EQ(AfterMove(board, {0, 1, 2}), (PairBoard{{1, 0}, {2, 1}, {2, 0}}));
}

// ---- Recipes and the deal ---------------------------------------------------------------

class PairLevels : public ::testing::Test {
 protected:
  // The content member is built before this body runs, so its folder is there to draw into. The
  // checks are EXPECT because a fatal ASSERT cannot be used in a constructor. The pictures run
  // from 41 x 32 to 50 x 50 pixels, no two the same size.
  PairLevels() {
    std::string error;
    for (int k = 1; k <= 10; ++k)
      EXPECT_TRUE(WritePng(Blob(40 + k, 30 + 2 * k),
                           content.path() / "sprites/pictures" / ("p" + std::to_string(k) + ".png"),
                           &error))
          << error;
  }
  RecipeRead Parse(const std::string& text) {
    return ParseRecipe(text, "Pair_07", "levels/Pair_07.recipe.json", content.path());
  }
  // A JSON list for the recipe text: 2 gives ["pictures/p1", "pictures/p2"]. Keep n at 10 or less,
  // since the constructor draws no more pictures than that.
  static std::string Pictures(int n) {
    std::string list;
    for (int k = 1; k <= n; ++k)
      list += (k > 1 ? ", " : "") + std::string("\"pictures/p") + std::to_string(k) + "\"";
    return "[" + list + "]";
  }
  ScratchFolder content{"pair-levels"};
};

TEST_F(PairLevels, AGoodRecipeReadsWithItsDefaults) {
  RecipeRead read = Parse(R"({"kind": "sort_pairs", "pairs": 3, "seed": 2})");
  ASSERT_TRUE(read.ok()) << read.error;
  const auto& r = read.recipe.as<SortPairsRecipe>();
  EXPECT_EQ(r.pairs, 3);
  // One zone more than there are pairs, which is what leaves room to move cards.
  EXPECT_EQ(r.zones(), 4);
  EXPECT_FALSE(r.tutorial);
  // The recipe names no pictures, yet it must come back with one for each of the three pairs.
  EXPECT_EQ(r.pictures.size(), 3u);
}

struct BadPairRecipe {
  const char* name;
  std::string text;
  // Text that the error must contain, so that the author of a recipe can see which field to mend.
  const char* field;
};

// PairLevels is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PairRecipeRefused : public PairLevels, public ::testing::WithParamInterface<BadPairRecipe> {};

TEST_P(PairRecipeRefused, NamesTheFileAndTheField) {
  RecipeRead read = Parse(GetParam().text);
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error.find("levels/Pair_07.recipe.json"), std::string::npos) << read.error;
  EXPECT_NE(read.error.find(GetParam().field), std::string::npos) << read.error;
}

// The counts 1 and 11 lie just outside the sizes 2 and 10 that PairDeal builds below, so the two
// lists together pin both ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Recipes, PairRecipeRefused,
    ::testing::Values(
        BadPairRecipe{"TooFewPairs", R"({"kind": "sort_pairs", "pairs": 1, "seed": 2})", "pairs"},
        BadPairRecipe{"TooManyPairs", R"({"kind": "sort_pairs", "pairs": 11, "seed": 2})", "pairs"},
        BadPairRecipe{
            "PicturesOfTheWrongCount",
            R"({"kind": "sort_pairs", "pairs": 3, "seed": 2, "pictures": ["pictures/p1"]})",
            "pictures"},
        BadPairRecipe{"AnUnknownField",
                      R"({"kind": "sort_pairs", "pairs": 3, "seed": 2, "moveSpeed": 1})",
                      "moveSpeed"}),
    [](const auto& info) { return std::string(info.param.name); });

class PairDeal : public PairLevels, public ::testing::WithParamInterface<int> {};

// Runs the whole path from recipe text to art, to scene, to a loaded world, then reads the board
// back from the game's own zones and gives it to the search.
TEST_P(PairDeal, TheMadeLevelIsDealtNotWonAndSortable) {
  const int pairs = GetParam();
  RecipeRead read = Parse(R"({"kind": "sort_pairs", "pairs": )" + std::to_string(pairs) +
                          R"(, "seed": 5, "tutorial": true, "pictures": )" + Pictures(pairs) + "}");
  ASSERT_TRUE(read.ok()) << read.error;
  // The engine must look in the scratch folder before the scene is loaded, because the fixture
  // drew its pictures there.
  engine::Content::SetRoot(content.path());
  const LevelArt art = MakeSortPairsArt(read.recipe, content.path());
  ASSERT_TRUE(art.ok()) << art.error;
  for (const PieceArt& piece : art.pieces)
    EXPECT_GE(std::min(piece.size.x, piece.size.y) * kPixelsPerUnit, 120)
        << piece.sprite << " is too small to touch";
  const LevelScene scene = ComposeSortPairsScene(read.recipe, art);
  ASSERT_TRUE(scene.ok()) << scene.error;
  // Loaded back as the game loads it.
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Scene& loaded = rt.world().CreateScene("Pair_07");
  rt.world().SetActiveScene(loaded);
  // The scene is dumped to text and parsed again, so a value that does not survive being written
  // out fails here too.
  const engine::ParsedFile file = engine::ParseSceneText(scene.file.dump(), "scenes/Pair_07.json");
  ASSERT_TRUE(file.ok()) << file.error;
  ASSERT_TRUE(engine::InstantiateFile(file, &loaded, nullptr).ok());
  // One frame runs before the board is read, so the checks see the level as it stands after its
  // first tick.
  rt.Tick();
  auto* game = rt.world().FindObjectOfType<piecewise::Minigame09>();
  ASSERT_NE(game, nullptr);
  // Fatal, because the code below takes the front zone and indexes the others.
  ASSERT_EQ(game->dropzones.size(), static_cast<std::size_t>(pairs + 1));
  EXPECT_FALSE(game->IsWin());
  PairBoard board;
  // Rebuilds the board in the search's own form. A card of type 0 would read as a free slot and
  // fail the checks below, so kinds must start above 0.
  for (const auto& zone : game->dropzones) {
    board.emplace_back();
    for (const auto& slot : zone->ListSlot())
      board.back().push_back(slot.child ? slot.child->type : 0);
  }
  EXPECT_EQ(board.front(), (std::vector<int>{0, 0})) << "the first zone starts empty";
  for (std::size_t z = 1; z < board.size(); ++z) {
    EXPECT_NE(board[z][0], 0);
    EXPECT_NE(board[z][1], 0);
    // With two pairs this leaves one way to fill the zones: a 1 and a 2 in both.
    EXPECT_NE(board[z][0], board[z][1]) << "no pair is made for the player";
  }
  EXPECT_TRUE(SolvePairs(board).has_value());
  // The recipe asked for the tutorial, so its component must have reached the scene.
  EXPECT_NE(rt.world().FindObjectOfType<piecewise::Minigame09Tutorial>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PairDeal, ::testing::Values(2, 3, 6, 10),
                         [](const auto& info) { return std::to_string(info.param) + "Pairs"; });

}  // namespace
}  // namespace toolstest
