// The column-matching levels of the level tool: what a recipe may say, the search that
// proves a board winnable, and the shipped levels as built: never won at the start, every
// item large enough, both rules present, and every board won by the search's moves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/match_columns/recipe.h"
#include "tools/levels/match_columns/solver.h"

namespace toolstest {
namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;
using engine::Json;
using piecewise::MG10CheckWinType;

// Each case gives its recipe as text in memory. The level name and the path are the same for them
// all, and the path is what a message can name.
RecipeRead Parse(const std::string& text) {
  return ParseRecipe(text, "Match_90", "levels/Match_90.recipe.json", PIECEWISE_CONTENT_DIR);
}

// The text leaves out tutorial and autoConfuse, so the two false values below are defaults, while
// colourOrder() is false because the rule given is "parallel".
TEST(MatchColumnsRecipe, AGoodRecipeReadsWithItsDefaults) {
  const RecipeRead read = Parse(
      R"({"kind": "match_columns", "columns": 3, "spare": 1, "rule": "parallel", "seed": 2,
          "pictures": ["pictures/cow", "pictures/owl", "pictures/fish"]})");
  ASSERT_TRUE(read.ok()) << read.error;
  const auto& r = read.recipe.as<MatchColumnsRecipe>();
  EXPECT_EQ(r.columns, 3);
  EXPECT_FALSE(r.colourOrder());
  EXPECT_FALSE(r.tutorial);
  EXPECT_FALSE(r.autoConfuse);
}

// The number cases sit one step outside their range: 2 columns where 3 is the least, and 0 spare
// zones where 1 is. The last case gives two pictures for three columns.
TEST(MatchColumnsRecipe, ALevelThatCouldNotBePlayedIsRefusedNamingTheField) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases{
      {R"({"kind": "match_columns", "columns": 2, "spare": 1, "rule": "color_order", "seed": 1})",
       "columns: expected a whole number from 3 to 6"},
      {R"({"kind": "match_columns", "columns": 3, "spare": 0, "rule": "color_order", "seed": 1})",
       "spare: expected a whole number from 1 to 3"},
      {R"({"kind": "match_columns", "columns": 3, "spare": 1, "rule": "diagonal", "seed": 1})",
       "rule"},
      {R"({"kind": "match_columns", "columns": 3, "spare": 1, "rule": "color_order", "seed": 1,
           "pictures": ["pictures/cow", "pictures/owl", "pictures/fish"]})",
       "pictures: a color_order level draws its kinds as a ramp of colours"},
      {R"({"kind": "match_columns", "columns": 3, "spare": 1, "rule": "parallel", "seed": 1,
           "pictures": ["pictures/cow", "pictures/owl"]})",
       "pictures"},
  };
  for (const Case& c : cases) {
    const RecipeRead read = Parse(c.text);
    EXPECT_FALSE(read.ok()) << c.text;
    // Only a part of the message is compared, so its wording may grow as long as the field is
    // still named.
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  }
}

// Five zones known by index. Zones 0 and 1 are the top row and 2 and 3 the bottom, paired by
// position, so column 1 is zones 0 and 2 and column 2 is zones 1 and 3. Zone 4 has home 0 and
// stands in neither row: it is the spare. kinds[i] is what lies in zone i, with 0 for a free one.
MatchBoard TwoColumns(std::vector<int> kinds, MG10CheckWinType rule) {
  MatchBoard b;
  b.kinds = std::move(kinds);
  b.homes = {1, 2, 1, 2, 0};
  b.top = {0, 1};
  b.bottom = {2, 3};
  b.rule = rule;
  return b;
}

TEST(MatchColumnsSolver, FindsMovesThatWinAndPlaysThemOut) {
  for (MG10CheckWinType rule : {MG10CheckWinType::PARALLEL, MG10CheckWinType::COLOR_ORDER}) {
    // The columns start as 2 over 1 and 1 over nothing, with another 2 in the spare zone. Zone 3
    // is the only free one, so the first move has to go there.
    const MatchBoard b = TwoColumns({2, 1, 1, 0, 2}, rule);
    ASSERT_FALSE(BoardWon(b, b.kinds));
    const auto moves = SolveMatch(b);
    ASSERT_TRUE(moves.has_value());
    // The moves are played on a copy. BoardWon takes the kinds apart from the board, so the same
    // board serves before and after.
    std::vector<int> kinds = b.kinds;
    for (const MatchMove& m : *moves) {
      ASSERT_NE(kinds[static_cast<std::size_t>(m.from)], 0) << "a move from a free zone";
      ASSERT_EQ(kinds[static_cast<std::size_t>(m.to)], 0) << "a move onto a full zone";
      // The target was just shown to hold 0, so the swap puts the item there and leaves its old
      // zone free for later moves.
      std::swap(kinds[static_cast<std::size_t>(m.from)], kinds[static_cast<std::size_t>(m.to)]);
    }
    EXPECT_TRUE(BoardWon(b, kinds));
  }
}

TEST(MatchColumnsSolver, ABoardWithNoFreeZoneHasNoWay) {
  // Kinds 1 and 3 can never stand side by side under the colour order, and nothing moves.
  MatchBoard b = TwoColumns({1, 3, 1, 3}, MG10CheckWinType::COLOR_ORDER);
  // Only four kinds were given, so the spare zone's home goes too and there is one home for each
  // zone again.
  b.homes.pop_back();
  EXPECT_FALSE(SolveMatch(b).has_value());
}

// The zones of a shipped scene, read back from its file as the game will load it.
struct ShippedBoard {
  MatchBoard board;
  std::vector<float> itemSizes;
};

// Lists an object before its children, at any depth. The pointers lead into the parsed scene,
// which must outlive the list and stay unchanged while it is in use.
void Walk(const Json& o, std::vector<const Json*>& out) {
  out.push_back(&o);
  if (o.contains("children"))
    for (const Json& c : o["children"]) Walk(c, out);
}

// Gives the fields of the first component of that type, or null when the object has none, so
// callers can use it both as a test and as a lookup.
const Json* Component(const Json& o, const std::string& type) {
  if (!o.contains("components")) return nullptr;
  for (const Json& c : o["components"])
    if (c["type"] == type) return &c["fields"];
  return nullptr;
}

TEST(MatchColumnsLevels, EveryShippedLevelStartsUnwonWithLargeItemsAndIsWonByTheSearch) {
  std::set<bool> rules;
  int levels = 0;
  for (int n = 1; n <= 10; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "Match_%02d", n);
    std::ifstream in(fs::path(PIECEWISE_CONTENT_DIR) / "scenes" / (std::string(name) + ".json"));
    ASSERT_TRUE(in) << name;
    const Json scene = Json::parse(in);
    std::vector<const Json*> objects;
    for (const Json& o : scene["objects"]) Walk(o, objects);
    MatchBoard b;
    std::vector<std::string> zoneNames;
    const Json* controller = nullptr;
    // The zones are gathered in a pass of their own before any item is placed, because an item
    // names its zone and may come earlier in the file than that zone.
    for (const Json* o : objects) {
      if (const Json* z = Component(*o, "MG10Dropzone")) {
        // The scene refers to a zone by its path under the controller, so the prefix is added here
        // to let the names compare equal. Names, homes and kinds grow together, and one index
        // means the same zone in all three.
        zoneNames.push_back("Minigame10/" + (*o)["name"].get<std::string>());
        b.homes.push_back((*z)["type"].get<int>());
        b.kinds.push_back(0);
      }
      if (const Json* c = Component(*o, "Minigame10")) controller = c;
    }
    ASSERT_NE(controller, nullptr) << name;
    // Turns a stored reference into a zone index, or -1 when no zone has that name.
    auto zoneIndex = [&](const Json& ref) {
      for (std::size_t i = 0; i < zoneNames.size(); ++i)
        if (zoneNames[i] == ref["ref"].get<std::string>()) return static_cast<int>(i);
      return -1;
    };
    for (const Json* o : objects)
      if (const Json* item = Component(*o, "MG10Dragable")) {
        const int z = zoneIndex((*item)["parent"]);
        ASSERT_GE(z, 0) << name << " " << (*o)["name"];
        b.kinds[static_cast<std::size_t>(z)] = (*item)["type"].get<int>();
        const Json* sprite = Component(*o, "SpriteRenderer");
        ASSERT_NE(sprite, nullptr);
        // Only the width is measured. The limit of 1.2 units for 120 pixels means 100 reference
        // pixels to a unit.
        EXPECT_GE((*sprite)["size"][0].get<float>(), 1.2f)
            << name << ": an item under 120 reference pixels";
      }
    for (const Json& ref : (*controller)["topDropZones"]) b.top.push_back(zoneIndex(ref));
    for (const Json& ref : (*controller)["bottomDropZones"]) b.bottom.push_back(zoneIndex(ref));
    EXPECT_EQ(b.top.size(), b.bottom.size()) << name;
    const bool colourOrder = (*controller)["winCheckOrderColor"].get<bool>();
    // A set of true and false reaches size 2 only when levels of both rules have been seen.
    rules.insert(colourOrder);
    b.rule = colourOrder ? MG10CheckWinType::COLOR_ORDER : MG10CheckWinType::PARALLEL;
    EXPECT_FALSE(BoardWon(b, b.kinds)) << name << " starts won";
    // It is enough here that the search finds moves; the small board above shows that its moves
    // really win.
    EXPECT_TRUE(SolveMatch(b).has_value()) << name;
    ++levels;
  }
  EXPECT_EQ(levels, 10);
  EXPECT_EQ(rules.size(), 2u) << "both rules appear among the levels";
}

}  // namespace
}  // namespace toolstest
