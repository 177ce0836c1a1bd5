// The sliding-strip levels of the level tool: what a recipe may say, a level built from a
// recipe in a scratch content folder (its bands, frames and preview, strips laid off their
// places but each frame's right x recorded from the solved layout), and the check, which
// wins it by the finger and by hints.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"
#include "tests/tools/scratch_level_test.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/slide_strip/recipe.h"

namespace minigametest {
namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;
using engine::Json;

// Names the scratch level; the sprite folder, recipe file and messages expected below carry the
// same "Strip_90".
class SlideStripLevelsTest : public toolstest::ScratchLevelTest {
 protected:
  SlideStripLevelsTest() : ScratchLevelTest("Strip_90", "slide-strip-levels") {}
  // Looks through an object's components for one of this type that has this field and returns the
  // first match. The pointer leads into the Json passed in, so that scene must outlive it.
  static const Json* Field(const Json& object, const std::string& type, const std::string& field) {
    for (const Json& c : object["components"])
      if (c["type"] == type && c.contains("fields") && c["fields"].contains(field))
        return &c["fields"][field];
    // Null is an ordinary answer: the build test uses it to pass over objects that are not covers.
    return nullptr;
  }
};

TEST_F(SlideStripLevelsTest, RecipesSayPictureBandsAndSnapOrAreRefusedByField) {
  const RecipeRead good =
      Parse(R"({"kind": "slide_strip", "picture": "pictures/owl", "bands": 3, "snap": 50, "seed": 2})");
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.recipe.as<SlideStripRecipe>().bands, 3);
  EXPECT_EQ(good.recipe.as<SlideStripRecipe>().snap, 50);
  // Left out of the recipe, so this is the default.
  EXPECT_FALSE(good.recipe.as<SlideStripRecipe>().tutorial);
  struct Case {
    const char* text;
    const char* says;
  };
  // Bands 1 and 7 stand one step outside 2 to 6 on either side. The last row is refused for a
  // field that this kind doesn't have, though its other fields are good.
  for (const Case& c : std::vector<Case>{
           {R"({"kind": "slide_strip", "picture": "pictures/owl", "bands": 1, "seed": 1})", "bands: expected a whole number from 2 to 6"},
           {R"({"kind": "slide_strip", "picture": "pictures/owl", "bands": 7, "seed": 1})", "bands: expected a whole number from 2 to 6"},
           {R"({"kind": "slide_strip", "picture": "pictures/owl", "bands": 3, "snap": 10, "seed": 1})", "snap: expected a whole number from 20 to 150"},
           {R"({"kind": "slide_strip", "picture": "pictures/gone", "bands": 3, "seed": 1})", "picture: no picture \"pictures/gone\""},
           {R"({"kind": "slide_strip", "picture": "pictures/owl", "bands": 3, "seed": 1, "pieces": 4})", "pieces: not a recipe field of kind slide_strip"},
       }) {
    const RecipeRead read = Parse(c.text);
    EXPECT_NE(read.error.find(std::string("levels/Strip_90.recipe.json: ") + c.says), std::string::npos)
        << c.text << "\n" << read.error;
  }
}

TEST_F(SlideStripLevelsTest, BuiltLevelHasItsStripsOffTheirPlacesAndPassesTheCheck) {
  const LevelBuild built = Build(
      R"({"kind": "slide_strip", "picture": "pictures/cottage", "bands": 3, "snap": 60, "seed": 7, "tutorial": true})");
  ASSERT_TRUE(built.ok()) << built.error;
  for (const char* sprite : {"band_1", "band_2", "band_3", "frame_1", "frame_3", "preview"})
    EXPECT_TRUE(fs::is_regular_file(root() / "sprites/levels/Strip_90" / (std::string(sprite) + ".png")))
        << sprite;
  const Json scene = Scene();
  int covers = 0;
  bool tutorial = false;
  // Starts far above any frame so that the first one passes; after that a frame must lie lower
  // than the one before it.
  float lastY = 1e9f;
  for (const Json& o : scene["objects"]) {
    if (o["name"] == "Tutorial") tutorial = true;
    const Json* right = Field(o, "CoverDragable", "rightPosition");
    // Objects without a cover, such as the tutorial, are skipped here, so the checks below apply
    // to the frames.
    if (!right) continue;
    ++covers;
    const float frameX = o["position"][0].get<float>(), frameY = o["position"][1].get<float>();
    EXPECT_FLOAT_EQ((*right)[0].get<float>(), frameX) << "the band is right centred in its window";
    EXPECT_LT(frameY, lastY) << "frames from the top down";
    lastY = frameY;
    // The recipe's snap of 60 is in reference pixels, and at 100 to the unit it is stored as 0.6.
    EXPECT_NEAR(Field(o, "CoverDragable", "distCheck")->get<float>(), 0.6f, 1e-6);
    // The strip has to be the frame's first child. Its x is read as the distance from the frame's
    // centre, where the picture is right.
    const Json& strip = o["children"][0];
    EXPECT_EQ(strip["name"], "Strip");
    const float off = strip["position"][0].get<float>();
    const float tile = Field(strip, "SpriteRenderer", "size")->at(0).get<float>();
    EXPECT_GE(tile * 100, 150) << "a tile is big enough to read";
    // A strip repeats, so what counts is the distance to the nearest whole number of tiles, not to
    // zero. With a tile of 4, an offset of 5 is just 1 away and would fail, while 6 is 2 away and
    // passes. The least allowed is three snap distances, 1.8 units.
    EXPECT_GE(std::abs(std::remainder(off, tile)), 3 * 0.6f) << "each strip starts plainly off";
  }
  // Guards the loop itself: had no cover been found, the checks inside it would not have run.
  EXPECT_EQ(covers, 3);
  EXPECT_TRUE(tutorial);

  const LevelCheck check = CheckLevel(root(), "Strip_90");
  EXPECT_TRUE(check.ok()) << check.error;
  EXPECT_EQ(check.pieces, 3);
  EXPECT_EQ(check.hints, 3);
}

TEST_F(SlideStripLevelsTest, APictureTooShortForItsBandsIsRefused) {
  // Written and read in separate steps, unlike in Build, so that the test stops if the recipe is
  // already refused on reading.
  toolstest::WriteText(root() / "levels/Strip_90.recipe.json",
                       R"({"kind": "slide_strip", "picture": "pictures/car", "bands": 6, "seed": 1})");
  const RecipeRead read = ReadRecipe(root() / "levels/Strip_90.recipe.json", root());
  // Six bands are within the allowed range, so the recipe itself reads well. The refusal has to
  // come from the build, where the picture's height is set against the number of bands.
  ASSERT_TRUE(read.ok()) << read.error;
  const LevelBuild built = BuildLevel(read.recipe, root());
  EXPECT_FALSE(built.ok());
  // A build failure names the file and the field in the same form as a recipe error.
  EXPECT_NE(built.error.find("levels/Strip_90.recipe.json: bands:"), std::string::npos) << built.error;
}

}  // namespace
}  // namespace minigametest
