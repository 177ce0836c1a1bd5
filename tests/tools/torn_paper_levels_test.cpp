// The shipped torn-paper levels: at least 28, each of a picture of its own, growing from a
// gentle start (few pieces, little tilt, the tutorial on the first) to the hardest at the
// end, and each built scene tilting its pieces no more than its count allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "engine/scene/field_codec.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/torn_paper/recipe.h"
#include "tools/levels/torn_paper/scatter.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;

TEST(ShippedTornPaper, TwentyEightPicturesGrowingHarder) {
  const std::filesystem::path root = PIECEWISE_CONTENT_DIR;
  std::vector<LevelRecipe> levels;
  for (const auto& file : RecipeFiles(root)) {
    const RecipeRead read = ReadRecipe(file, root);
    ASSERT_TRUE(read.ok()) << read.error;
    if (read.recipe.kind == "torn_paper") levels.push_back(read.recipe);
  }
  std::sort(levels.begin(), levels.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_GE(levels.size(), 28u);
  std::set<std::string> pictures;
  int before = 0;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const LevelRecipe& level = levels[k];
    SCOPED_TRACE(level.name);
    char name[32];
    std::snprintf(name, sizeof name, "Level_%02zu", k + 1);
    EXPECT_EQ(level.name, name) << "numbered from 1 with no gap";
    const TornPaperRecipe& r = level.as<TornPaperRecipe>();
    EXPECT_TRUE(pictures.insert(r.picture).second) << r.picture << " twice";
    EXPECT_GE(r.pieces, before) << "no level has fewer pieces than the one before";
    before = r.pieces;
    EXPECT_EQ(r.tutorial, k == 0) << "the first level, and only it, shows how to drag";

    std::ifstream in(root / "scenes" / (level.name + ".json"));
    const engine::Json scene = engine::Json::parse(in);
    float tilt = 0;
    int pieces = 0;
    for (const auto& o : scene["objects"])
      if (o["name"].get<std::string>().starts_with("Piece_")) {
        ++pieces;
        tilt = std::max(tilt, std::abs(o.value("rotation", 0.0f)));
      }
    EXPECT_EQ(pieces, r.pieces);
    EXPECT_LE(tilt, MostTilt(r.pieces) + 0.01f);
  }
  const TornPaperRecipe& first = levels.front().as<TornPaperRecipe>();
  const TornPaperRecipe& last = levels.back().as<TornPaperRecipe>();
  EXPECT_EQ(first.pieces, kFewestPieces);
  EXPECT_EQ(last.pieces, kMostPieces);
  EXPECT_LT(MostTilt(first.pieces), MostTilt(last.pieces));
}

}  // namespace
}  // namespace toolstest
