// The turn-upright levels of the level tool: what a recipe may say, the start turns (never
// near upright), the round parts and which cells stay still, the pointer's way round a part,
// and the shipped levels as built: every part turned well away, lively and large enough.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/field_codec.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/turn_upright/art.h"
#include "tools/levels/turn_upright/recipe.h"
#include "tools/levels/turn_upright/scene.h"
#include "tools/levels/turn_upright/turn_upright_kind.h"

namespace toolstest {
namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;
using engine::Json;
using engine::Vec2;

// Checks the turn-upright level tool from recipe text to built scenes. Parse hands recipe text to
// ParseRecipe under one fixed level name and path, with pictures looked up in the content
// directory, so the recipe tests differ just in their JSON. The middle tests call the start-turn,
// layout, image and pointer-path functions directly with small made-up inputs. The last test reads
// the scene files in the content directory instead, so it depends on what has been built there.
// The tests share no state and can run in any order.
RecipeRead Parse(const std::string& text) {
  return ParseRecipe(text, "Upright_90", "levels/Upright_90.recipe.json", PIECEWISE_CONTENT_DIR);
}

TEST(TurnUprightRecipe, AGoodRecipeReadsWithItsDefaults) {
  const RecipeRead read = Parse(
      R"({"kind": "turn_upright", "picture": "pictures/lion", "rows": 2, "columns": 3, "fric": 12, "seed": 4})");
  ASSERT_TRUE(read.ok()) << read.error;
  const auto& r = read.recipe.as<TurnUprightRecipe>();
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(r.columns, 3);
  EXPECT_EQ(r.fric, 12);
  EXPECT_FALSE(r.tutorial);
  // The JSON above gives neither tutorial nor leastTurn, so these two values are the defaults.
  EXPECT_EQ(r.leastTurn, 60);
}

TEST(TurnUprightRecipe, ALevelThatCouldNotBePlayedFairlyIsRefusedNamingTheField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each recipe breaks one field and keeps the others valid, so the error can be traced to that
  // field. The numbers sit outside the allowed range: 6 rows against a limit of 5, 5 columns
  // against 4. The last two cases look just for the field's name, not the full wording.
  const std::vector<Case> cases{
      {R"({"kind": "turn_upright", "picture": "pictures/lion", "rows": 2, "columns": 2, "fric": 0, "seed": 1})",
       "fric: expected a whole number from 3 to 40"},
      {R"({"kind": "turn_upright", "picture": "pictures/lion", "rows": 2, "columns": 2, "fric": 9, "seed": 1, "leastTurn": 29})",
       "leastTurn: expected a whole number from 45 to 170"},
      {R"({"kind": "turn_upright", "picture": "pictures/lion", "rows": 2, "columns": 5, "fric": 9, "seed": 1})",
       "columns: expected a whole number from 1 to 4"},
      {R"({"kind": "turn_upright", "picture": "pictures/lion", "rows": 6, "columns": 2, "fric": 9, "seed": 1})",
       "rows: expected a whole number from 1 to 5"},
      {R"({"kind": "turn_upright", "picture": "pictures/lion", "rows": 2, "columns": 2, "fric": 9, "seed": 1, "snap": 3})",
       "snap"},
      {R"({"kind": "turn_upright", "picture": "pictures/nothing", "rows": 2, "columns": 2, "fric": 9, "seed": 1})",
       "picture"},
  };
  for (const Case& c : cases) {
    const RecipeRead read = Parse(c.text);
    EXPECT_FALSE(read.ok()) << c.text;
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("levels/Upright_90.recipe.json"), std::string::npos) << read.error;
  }
}

TEST(TurnUprightStartTurns, NeverWithinTheLeastTurnOfUprightAndBothWaysRound) {
  // 45 and 170 are the ends of the range that a recipe accepts for leastTurn.
  for (int least : {45, 60, 90, 170}) {
    int clockwise = 0, anticlockwise = 0;
    for (std::uint64_t seed = 0; seed < 60; ++seed)
      for (int part = 0; part < 20; ++part) {
        const float turn = StartTurn(seed, part, least);
        // The sign carries the direction, so the size is compared without it. With a least turn of
        // 170, a turn must lie from 170 to 180 or from -180 to -170.
        ASSERT_GE(std::fabs(turn), static_cast<float>(least)) << "seed " << seed << " part " << part;
        ASSERT_LE(std::fabs(turn), 180.0f);
        ASSERT_EQ(turn, StartTurn(seed, part, least)) << "the same seed gives the same turn";
        (turn < 0 ? clockwise : anticlockwise) += 1;
      }
    // 60 seeds times 20 parts give 1200 turns for each least turn. An even split would be 600 each
    // way, so 300 leaves wide room while still catching a strong lean to one side.
    EXPECT_GT(clockwise, 300) << least;
    EXPECT_GT(anticlockwise, 300) << least;
  }
}

TEST(TurnUprightArt, EveryGridTheRecipeAllowsKeepsPartsAtLeast150PixelsAcross) {
  for (int rows = 1; rows <= kMostUprightRows; ++rows)
    for (int columns = 1; columns <= kMostUprightColumns; ++columns) {
      const UprightLayout l = LayoutUpright(rows, columns);
      EXPECT_GE(l.disc, 150) << rows << " x " << columns;
      // The same cell size is multiplied by columns and by rows, so cells are square and the
      // tighter of the two limits decides how large they can be.
      EXPECT_LE(l.cell * columns, kUprightGridMostWidth);
      EXPECT_LE(l.cell * rows, kUprightGridMostHeight);
    }
}

TEST(TurnUprightArt, ARoundPartIsClearOutsideItsCircleAndPaperWithin) {
  const Image cell = Blob(200, 200);
  // A part 180 pixels across has its centre near (90, 90) and a radius of 90. The corner (0, 0) is
  // about 127 pixels from the centre and so outside, while (90, 3) is 87 away and just inside.
  const Image part = RoundPart(cell, 180);
  ASSERT_EQ(part.width(), 180);
  EXPECT_EQ(part.at(0, 0).a, 0) << "corner";
  EXPECT_EQ(part.at(179, 179).a, 0) << "corner";
  EXPECT_EQ(part.at(90, 90).a, 255) << "middle";
  EXPECT_EQ(part.at(90, 3).a, 255) << "just inside the top of the rim";
}

TEST(TurnUprightArt, ACellThatLooksTheSameTurnedStaysStill) {
  // A plain paper cell and a centred round blob look alike at every quarter turn; an
  // off-centre mark does not.
  const Image empty(200, 200);
  EXPECT_LT(DrawnShare(empty, 180), kLeastDrawnShare);
  const Image blob = Blob(200, 200);
  EXPECT_FALSE(ShowsItsTurn(blob, 180));
  Image marked(200, 200);
  // The wide red bar above and the blue block at its lower left form a shape that no quarter turn
  // maps onto itself. Together they cover 14700 of the 40000 pixels, enough to count as drawn.
  for (int y = 20; y < 100; ++y)
    for (int x = 30; x < 170; ++x) marked.at(x, y) = {200, 30, 30, 255};
  for (int y = 100; y < 170; ++y)
    for (int x = 30; x < 80; ++x) marked.at(x, y) = {30, 30, 200, 255};
  EXPECT_TRUE(ShowsItsTurn(marked, 180));
  EXPECT_GE(DrawnShare(marked, 180), kLeastDrawnShare);
}

TEST(TurnUprightSolution, ThePointerGoesRoundBackwardsByTheTurnInSmallStepsAndHolds) {
  const Vec2 centre{500, 900};
  for (float turn : {150.0f, -75.0f, 180.0f, -179.0f, 46.0f}) {
    // The pointer starts 100 pixels from the centre, which is the distance checked for each later
    // point. No step may exceed the 6 degrees passed here.
    const std::vector<Vec2> path = CircleToUpright(centre, {500, 800}, turn, 6, 10);
    // This must stop the test on failure, because the last check indexes ten places back from the
    // end.
    ASSERT_GE(path.size(), 12u);
    float swept = 0;
    for (std::size_t k = 1; k < path.size(); ++k) {
      const Vec2 a = path[k - 1] - centre, b = path[k] - centre;
      // Atan2 jumps between 180 and -180 degrees, so a plain subtraction could give a step near
      // 360. The signed shortest difference keeps the running sum right across that jump.
      const float step = engine::DeltaAngle(engine::Atan2Degrees(a.y, a.x), engine::Atan2Degrees(b.y, b.x));
      EXPECT_LE(std::fabs(step), 6.001f) << turn;
      EXPECT_NEAR(b.Length(), 100, 1e-2) << "it keeps its distance from the centre";
      swept += step;
    }
    // Turn and sweep must cancel up to whole circles: a turn of 150 needs a sweep of -150. For 180
    // either way round would pass.
    EXPECT_NEAR(engine::DeltaAngle(turn + swept, 0), 0, 1e-2) << turn;
    EXPECT_EQ(path.back(), path[path.size() - 10]) << "held still at the end";
  }
}

// Every part of every shipped level, as built.
TEST(TurnUprightShippedLevels, EveryPartStartsWellAwayFromUprightLivelyAndLarge) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PIECEWISE_CONTENT_DIR) / "scenes")) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match just at the start, so this is a prefix test
    // that skips the other scenes.
    if (name.rfind("Upright_", 0) != 0) continue;
    ++levels;
    std::ifstream in(entry.path());
    const Json scene = Json::parse(in);
    int parts = 0;
    for (const Json& o : scene["objects"]) {
      for (const Json& c : o.value("components", Json::array())) {
        if (c["type"] == "MG05_RotateItem") {
          ++parts;
          const float rotation = o.value("rotation", 0.0f);
          // The angle is brought into the half-circle range first. A stored 350 would otherwise
          // look like a large turn, though it is 10 degrees from upright.
          EXPECT_GE(std::fabs(engine::NormalizeAngle180(rotation)), 45.0f) << name << " " << o["name"];
          EXPECT_GE(c["fields"].value("fric", 0.0f), static_cast<float>(kFewestFric)) << name;
        }
        if (c["type"] == "BoxCollider2D") {
          EXPECT_GE(c["fields"]["size"][0].get<float>(), 1.5f) << name << " " << o["name"];
        }
      }
    }
    // The checks above run just for components that are found, so without this count a scene with
    // no parts would pass unnoticed. The level count below guards the directory scan in the same
    // way.
    EXPECT_GE(parts, 2) << name;
  }
  EXPECT_GE(levels, 10);
}

}  // namespace
}  // namespace toolstest
