// Level recipes: a good one with its defaults, and every kind of bad one refused with the
// file and the field named.

#include "tools/levels/level_recipe.h"
#include "tools/levels/torn_paper/recipe.h"

#include <gtest/gtest.h>

#include "tests/tools/tools_fixtures.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;

// Tests the reading of recipes without building a level. Most cases go through Parse, which hands
// over a text together with the level name and file path that messages should show, and needs the
// fixture's dot picture for the recipes that name it. The last two tests put real files in the
// levels folder instead, list them with RecipeFiles and read them with ReadRecipe, since they are
// about file names.
class Recipes : public ::testing::Test {
 protected:
  Recipes() {
    std::string error;
    EXPECT_TRUE(WritePng(Blob(20, 20), content.path() / "sprites/pictures/dot.png", &error))
        << error;
  }
  RecipeRead Parse(const std::string& text) {
    return ParseRecipe(text, "Level_07", "levels/Level_07.recipe.json", content.path());
  }
  ScratchFolder content{"recipes"};
};

TEST_F(Recipes, GoodRecipeWithDefaults) {
  const RecipeRead r =
      Parse(R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 6, "seed": 17})");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.recipe.name, "Level_07");
  EXPECT_EQ(r.recipe.as<TornPaperRecipe>().picture, "pictures/dot");
  EXPECT_EQ(r.recipe.as<TornPaperRecipe>().pieces, 6);
  EXPECT_EQ(r.recipe.seed, 17u);
  EXPECT_FALSE(r.recipe.as<TornPaperRecipe>().tutorial);
  // The snap distance used when the recipe leaves it out.
  EXPECT_EQ(r.recipe.as<TornPaperRecipe>().distanceCheck, 7);

  // Sets both optional fields away from their defaults, and uses the lowest seed allowed, 0.
  const RecipeRead all = Parse(
      R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 12, "seed": 0, "tutorial": true, "distanceCheck": 2})");
  ASSERT_TRUE(all.ok()) << all.error;
  EXPECT_TRUE(all.recipe.as<TornPaperRecipe>().tutorial);
  EXPECT_EQ(all.recipe.as<TornPaperRecipe>().distanceCheck, 2);
}

TEST_F(Recipes, BadRecipesNameTheFileAndTheField) {
  struct Case {
    std::string text;
    // The field the message must name, or "(file)" when the fault is in the text as a whole.
    const char* field;
    const char* says;
  };
  // Counts of 3 and 17 lie just outside 4 to 16. A name of 300 letters is longer than common file
  // systems allow, so the lookup itself fails and must still read as no picture. The number 1e400
  // is too large for a double and stands on the second line, as the message must say. In the last
  // text 34 characters come before the brackets; the object is depth 1, so the 128th bracket, at
  // column 34 + 128 = 162, is the first to pass depth 128.
  const Case cases[] = {
      {R"({"kind": "torn_paper", "picture": "pictures/none", "pieces": 6, "seed": 1})", "picture",
       "no picture"},
      {R"({"kind": "torn_paper", "picture": "../dot", "pieces": 6, "seed": 1})", "picture",
       "not a sprite name"},
      {R"({"kind": "torn_paper", "picture": ")" + std::string(300, 'p') +
           R"(", "pieces": 6, "seed": 1})",
       "picture", "no picture"},
      {R"({"kind": "torn_paper", "pieces": 6, "seed": 1})", "picture", "missing"},
      {R"({"kind": "jigsaw", "picture": "pictures/dot", "pieces": 6, "seed": 1})", "kind",
       "unknown kind"},
      {R"({"kind": 3, "picture": "pictures/dot", "pieces": 6, "seed": 1})", "kind",
       "expected a string"},
      {R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 3, "seed": 1})", "pieces",
       "4 to 16"},
      {R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 17, "seed": 1})", "pieces",
       "4 to 16"},
      {R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": "six", "seed": 1})", "pieces",
       "4 to 16"},
      {R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 6})", "seed", "missing"},
      {R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 6, "seed": -2})", "seed",
       "0 or more"},
      {R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 6, "seed": 1, "tutorial": 1})",
       "tutorial", "true or false"},
      {R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 6, "seed": 1, "distanceCheck": 0})",
       "distanceCheck", "1 to 20"},
      {R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 6, "seed": 1, "piece": 4})",
       "piece", "not a recipe field"},
      {R"([1, 2])", "(file)", "not a JSON object"},
      {R"({"kind": )", "(file)", "not valid JSON at line 1, column"},
      {"{\"kind\": \"torn_paper\",\n \"pieces\": 1e400}", "(file)",
       "not valid JSON at line 2, column"},
      {R"({"kind": "torn_paper", "picture": )" + std::string(100000, '['), "(file)",
       "at line 1, column 162: nested more than 128 deep"},
  };
  for (const Case& c : cases) {
    const RecipeRead r = Parse(c.text);
    EXPECT_FALSE(r.ok()) << c.text;
    // The file, the field and the colon are matched as one run, so "piece" can't pass for
    // "pieces".
    EXPECT_NE(r.error.find(std::string("levels/Level_07.recipe.json: ") + c.field + ": "),
              std::string::npos)
        << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST_F(Recipes, DotNamesAreRefusedAsLevelNames) {
  const std::string good =
      R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 6, "seed": 1})";
  // Taking away ".recipe.json" leaves "." and "..", which name folders. The recipe inside is good,
  // so only the name can be at fault.
  WriteText(content.path() / "levels/..recipe.json", good);
  WriteText(content.path() / "levels/...recipe.json", good);
  const auto files = RecipeFiles(content.path());
  // Listing still finds both files; the refusal comes from reading them, so the user is told.
  ASSERT_EQ(files.size(), 2u);
  for (const auto& file : files) {
    const RecipeRead r = ReadRecipe(file, content.path());
    EXPECT_FALSE(r.ok()) << file;
    const std::string name = RecipeLevelName(file);
    EXPECT_NE(r.error.find("levels/" + name + ".recipe.json: (file): \"" + name +
                           "\" cannot name a level scene"),
              std::string::npos)
        << r.error;
  }
}

TEST_F(Recipes, FoundByTheirFileNames) {
  // Written in reverse, so the sorted result below can't come from the order of writing.
  WriteText(content.path() / "levels/Level_02.recipe.json", "{}");
  WriteText(content.path() / "levels/Level_01.recipe.json", "{}");
  WriteText(content.path() / "levels/chapters.json", "{}");
  // Nothing is left before the ending, so there is no level name and the file is passed over.
  WriteText(content.path() / "levels/.recipe.json", "{}");
  // The link points to itself, so asking what it leads to gives an error; the listing must skip it
  // without failing.
  std::filesystem::create_symlink("Level_03.recipe.json",
                                  content.path() / "levels/Level_03.recipe.json");  // a loop
  const auto files = RecipeFiles(content.path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(RecipeLevelName(files[0]), "Level_01");
  EXPECT_EQ(RecipeLevelName(files[1]), "Level_02");
  // An empty object is found by its name like any other recipe, and its fault shows only when it
  // is read, with the kind as the first field missed.
  const RecipeRead r = ReadRecipe(files[0], content.path());
  EXPECT_NE(r.error.find("levels/Level_01.recipe.json: kind: missing"), std::string::npos)
      << r.error;
}

}  // namespace
}  // namespace toolstest
