// The scrolling-texture levels of the level tool: what a recipe may say, the band turned
// round by its right offset, and the plan: bands tall enough to press, each starting well
// away from every repetition of its right offset (so no level starts won or one tap from
// won), and the same plan for the same seed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/levels/level_check.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/scroll_texture/art.h"
#include "tools/levels/scroll_texture/recipe.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;

RecipeRead Parse(const std::string& text) {
  return ParseRecipe(text, "Scroll_90", "levels/Scroll_90.recipe.json", PIECEWISE_CONTENT_DIR);
}

TEST(ScrollTextureRecipe, SaysPictureBandsAndSnapOrIsRefusedByField) {
  const RecipeRead good =
      Parse(R"({"kind": "scroll_texture", "picture": "pictures/castle", "bands": 4, "seed": 2, "tutorial": true})");
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.recipe.as<ScrollTextureRecipe>().bands, 4);
  EXPECT_EQ(good.recipe.as<ScrollTextureRecipe>().snap, 50) << "the default snap";
  EXPECT_TRUE(good.recipe.as<ScrollTextureRecipe>().tutorial);
  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"kind": "scroll_texture", "picture": "pictures/castle", "bands": 1, "seed": 1})", "bands: expected a whole number from 2 to 6"},
           {R"({"kind": "scroll_texture", "picture": "pictures/castle", "bands": 7, "seed": 1})", "bands: expected a whole number from 2 to 6"},
           {R"({"kind": "scroll_texture", "picture": "pictures/castle", "bands": 3, "snap": 10, "seed": 1})", "snap: expected a whole number from 20 to 100"},
           {R"({"kind": "scroll_texture", "picture": "pictures/gone", "bands": 3, "seed": 1})", "picture: no picture \"pictures/gone\""},
           {R"({"kind": "scroll_texture", "bands": 3, "seed": 1})", "picture: missing"},
           {R"({"kind": "scroll_texture", "picture": "pictures/castle", "bands": 3, "seed": 1, "pieces": 4})", "pieces: not a recipe field of kind scroll_texture"},
       }) {
    const RecipeRead read = Parse(c.text);
    EXPECT_NE(read.error.find(std::string("levels/Scroll_90.recipe.json: ") + c.says), std::string::npos)
        << c.text << "\n" << read.error;
  }
}

TEST(ScrollTextureArt, ATurnedBandShowsRightAtItsOffset) {
  Image band(10, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x) band.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255};
  const Image turned = TurnedBand(band, 0.3);
  // Scrolled to u = 0.3, the texture shows from its column 3 on, wrapping round: the band.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(turned.at((x + 3) % 10, y), band.at(x, y)) << x << "," << y;
}

TEST(ScrollTexturePlan, BandsArePressableAndStartFarFromEveryRepetition) {
  for (int bands = 2; bands <= 6; ++bands)
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
      RecipeRead read = Parse(R"({"kind": "scroll_texture", "picture": "pictures/castle", "bands": )" +
                              std::to_string(bands) + R"(, "seed": )" + std::to_string(seed) + "}");
      ASSERT_TRUE(read.ok()) << read.error;
      const ScrollTexturePlan plan = PlanScrollTexture(read.recipe, 900, 1000);
      ASSERT_EQ(plan.error, "");
      ASSERT_EQ(plan.bands.size(), static_cast<std::size_t>(bands));
      for (const ScrollBandPlan& b : plan.bands) {
        EXPECT_GE(b.size.y * 100, kBandLeastPixels - 0.5f);
        EXPECT_GE(b.startX, 0);
        EXPECT_LT(b.startX, 2);
        const double miss = std::abs(b.startX - b.rightPos - std::round(b.startX - b.rightPos));
        EXPECT_GT(miss, kLeastStartMiss - 1e-3) << "bands " << bands << " seed " << seed;
      }
      const ScrollTexturePlan again = PlanScrollTexture(read.recipe, 900, 1000);
      EXPECT_EQ(again.bands.front().startX, plan.bands.front().startX);
    }
}

TEST(ScrollTexturePlan, APictureTooShortForItsBandsIsRefused) {
  RecipeRead read = Parse(R"({"kind": "scroll_texture", "picture": "pictures/castle", "bands": 5, "seed": 1})");
  ASSERT_TRUE(read.ok()) << read.error;
  const ScrollTexturePlan plan = PlanScrollTexture(read.recipe, 900, 700);
  EXPECT_NE(plan.error.find("bands: 5 bands of a picture 700 pixels tall would be under 150 pixels"),
            std::string::npos)
      << plan.error;
}

// The gentlest and the hardest shipped level, checked as `levels check` does: won by drags
// and by hints, one hint a band.
TEST(ScrollTextureShipped, TheGentlestAndTheHardestAreWonByDragsAndOneHintABand) {
  for (const char* name : {"Scroll_01", "Scroll_10"}) {
    const LevelCheck check = CheckLevel(PIECEWISE_CONTENT_DIR, name);
    EXPECT_TRUE(check.ok()) << name << ": " << check.error;
    EXPECT_EQ(check.kind, "scroll_texture");
    EXPECT_EQ(check.hints, check.pieces) << name;
    EXPECT_EQ(check.noHints, "");
  }
  EXPECT_EQ(CheckLevel(PIECEWISE_CONTENT_DIR, "Scroll_01").pieces, 2);
  EXPECT_EQ(CheckLevel(PIECEWISE_CONTENT_DIR, "Scroll_10").pieces, 6);
}

}  // namespace
}  // namespace toolstest
