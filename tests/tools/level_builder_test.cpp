// The level builder: a recipe becomes a scene whose pieces record their solved places as
// their right poses and lie scattered inside the drag area, with one sprite file a piece;
// the same recipe gives the same bytes; a bad recipe is reported with its file and field
// and leaves its level as it was.

#include "tools/levels/level_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/math.h"
#include "engine/scene/field_codec.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/torn_paper/art.h"
#include "tools/levels/torn_paper/scene.h"
#include "tools/levels/torn_paper/scatter.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;
using engine::Json;
using engine::Vec2;

// Builds torn-paper levels in a scratch content folder and reads the written files back. A test
// writes a recipe, reads it through Recipe, passes it to BuildLevel and then looks at the scene
// and sprites on disk; the test of bad recipes runs BuildLevels instead, which also reports to
// streams. ReadText reads in binary, so the texts it returns can be compared byte for byte. The
// scene helpers below pick positions and component fields out of the parsed JSON.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes the first two numbers of a list; a third, as in a position, is left out.
Vec2 Xy(const Json& j) {
  return {j[0].get<float>(), j[1].get<float>()};
}

// Gives the fields of the first component of the type. The result is null both when the object has
// no such component and when the component has no fields. It points into the object, so the scene
// must outlive it.
const Json* Component(const Json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const Json& c : object["components"])
    if (c["type"] == type) return c.contains("fields") ? &c["fields"] : nullptr;
  return nullptr;
}

// A content folder with what a build needs: the shared shadow and hand sprites, the piece
// animations, and one picture of our own.
class Builder : public ::testing::Test {
 protected:
  // The shared files are copied, so a build here never writes to the real content. copy_file makes
  // no folders, hence the parent folder first. EXPECT is used because a constructor can't return
  // early, as ASSERT would.
  Builder() {
    const std::filesystem::path real = PIECEWISE_CONTENT_DIR;
    for (const char* shared :
         {"sprites/ui/shadow.png", "sprites/ui/icon_hand.png", "animations/paper_piece.json"}) {
      std::filesystem::create_directories((root() / shared).parent_path());
      std::filesystem::copy_file(real / shared, root() / shared);
    }
    std::string error;
    EXPECT_TRUE(WritePng(Blob(420, 360), root() / "sprites/pictures/blob.png", &error)) << error;
  }
  const std::filesystem::path& root() const { return content.path(); }
  // Writing the same name again replaces the recipe, which is how a good level is later given a
  // bad one.
  void WriteRecipe(const std::string& name, const std::string& text) {
    WriteText(root() / "levels" / (name + ".recipe.json"), text);
  }
  // A recipe that can't be read fails the test but is still returned, so this is for good recipes
  // only.
  LevelRecipe Recipe(const std::string& name) {
    const RecipeRead r = ReadRecipe(root() / "levels" / (name + ".recipe.json"), root());
    EXPECT_TRUE(r.ok()) << r.error;
    return r.recipe;
  }
  Json Scene(const std::string& name) {
    return Json::parse(ReadText(root() / "scenes" / (name + ".json")));
  }

  ScratchFolder content{"builder"};
};

TEST_F(Builder, PiecesRecordTheirSolvedPlacesAndLieScatteredInTheDragArea) {
  WriteRecipe(
      "Level_01",
      R"({"kind": "torn_paper", "picture": "pictures/blob", "pieces": 7, "seed": 5, "distanceCheck": 2})");
  const LevelRecipe recipe = Recipe("Level_01");
  const LevelBuild built = BuildLevel(recipe, root());
  ASSERT_TRUE(built.ok()) << built.error;
  // The art is made a second time from the same recipe to learn each piece's solved place and
  // size. This relies on the same seed cutting the same pieces as the build did.
  const LevelArt art = MakeTornPaperArt(recipe, root());
  ASSERT_TRUE(art.ok()) << art.error;
  const PlayArea area = BoardArea();

  const Json scene = Scene("Level_01");
  const Json& objects = scene["objects"];
  const Json* controller = Component(objects[0], "Minigame01");
  ASSERT_NE(controller, nullptr);
  // The two clamp vectors are opposite corners of the drag area: its x and y, and those plus its
  // width and height.
  const Vec2 bottom = Xy((*controller)["ClampVecBottom"]), top = Xy((*controller)["ClampVecTop"]);
  EXPECT_EQ(bottom, (Vec2{area.drag.x, area.drag.y}));
  EXPECT_EQ(top, (Vec2{area.drag.x + area.drag.w, area.drag.y + area.drag.h}));
  ASSERT_EQ((*controller)["ListTarget"].size(), 7u);

  std::set<int> orders;
  int pieces = 0;
  for (const Json& o : objects) {
    const Json* piece = Component(o, "DrageableObject_01");
    if (!piece) continue;
    // One index serves the hint list, the art and the sprite names, so the scene must keep its
    // pieces in the order they were cut.
    const std::size_t k = static_cast<std::size_t>(pieces++);
    SCOPED_TRACE(o["name"].get<std::string>());
    EXPECT_EQ((*controller)["ListTarget"][k]["ref"], o["name"]) << "hints go in reading order";
    EXPECT_EQ(Xy((*piece)["InitPos"]), art.pieces[k].solved);
    EXPECT_EQ((*piece)["InitRotation"].get<float>(), 0.0f);
    EXPECT_EQ((*piece)["distanceCheck"], 2);
    const Vec2 at = Xy(o["position"]);
    // An object that leaves out its rotation is upright.
    const float tilt = o.value("rotation", 0.0f);
    EXPECT_GE(at.x, bottom.x);
    EXPECT_LE(at.x, top.x);
    EXPECT_GE(at.y, bottom.y);
    EXPECT_LE(at.y, top.y);
    EXPECT_LE(std::abs(tilt), MostTilt(7));
    // The drag area limits only the piece's position; the scatter area must hold the whole tilted
    // piece. A tilted piece reaches further than an upright one: a 2 by 2 square turned by 45
    // degrees spans about 2.83.
    const engine::Rect box = BoxAround(at, TiltedHalfExtent(art.pieces[k].size, tilt));
    // The thousandth of slack on each side is for float rounding.
    EXPECT_GE(box.x, area.scatter.x - 1e-3f);
    EXPECT_LE(box.x + box.w, area.scatter.x + area.scatter.w + 1e-3f);
    EXPECT_GE(box.y, area.scatter.y - 1e-3f);
    EXPECT_LE(box.y + box.h, area.scatter.y + area.scatter.h + 1e-3f);
    // The piece's upright box at its solved place. The scattered box may cover only a set share of
    // it, so that no piece starts out nearly solved: with a share of 0.1, a 2 by 3 piece could
    // cover 0.6 of its 6.
    const engine::Rect own = BoxAround(art.pieces[k].solved, art.pieces[k].size * 0.5f);
    EXPECT_LE(OverlapArea(box, own), kMostOwnPlaceShare * own.w * own.h + 1e-3f);

    const Json* renderer = Component(o, "SpriteRenderer");
    ASSERT_NE(renderer, nullptr);
    // File numbers count from 1 while k counts from 0.
    EXPECT_EQ((*renderer)["sprite"], "levels/Level_01/piece_" + std::to_string(k + 1));
    orders.insert((*renderer)["sortingOrder"].get<int>());
    EXPECT_LT((*renderer)["sortingOrder"].get<int>(), 10) << "below the solved picture's order";
    // Fewer than three points enclose no area to press.
    EXPECT_GE(Component(o, "PolygonCollider2D")->at("points").size(), 3u);
    EXPECT_EQ(Component(o, "Animator")->at("controller"), kPieceAnimations);
    ASSERT_EQ(o["children"].size(), 1u);
    EXPECT_EQ(o["children"][0]["name"], "Shadow");
    EXPECT_TRUE(std::filesystem::is_regular_file(root() / "sprites/levels/Level_01" /
                                                 ("piece_" + std::to_string(k + 1) + ".png")));
  }
  // Objects without the piece component were skipped, so this count shows that the checks in the
  // loop ran for all seven.
  EXPECT_EQ(pieces, 7);
  EXPECT_EQ(orders.size(), 7u) << "every piece has a stack place of its own";
  // The recipe says nothing of a tutorial, and the default is to have none.
  for (const Json& o : objects) EXPECT_NE(o["name"], "Tutorial");
}

TEST_F(Builder, TheTutorialHandSlidesTheFirstHintPieceHome) {
  WriteRecipe(
      "Level_02",
      R"({"kind": "torn_paper", "picture": "pictures/blob", "pieces": 4, "seed": 9, "tutorial": true})");
  ASSERT_TRUE(BuildLevel(Recipe("Level_02"), root()).ok());
  const Json scene = Scene("Level_02");
  const Json* tutorial = nullptr;
  const Json* first = nullptr;
  // Both pointers lead into scene, which stays unchanged to the end of the test.
  for (const Json& o : scene["objects"]) {
    if (o["name"] == "Tutorial") tutorial = &o;
    if (o["name"] == PieceName(1)) first = &o;
  }
  ASSERT_NE(tutorial, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Component(*tutorial, "Minigame01_Tutorial")->at("countTouchDestroy"), 1);
  const Json& hand = (*tutorial)["children"][0];
  EXPECT_FALSE(Component(hand, "Image")->at("raycastTarget").get<bool>())
      << "must not catch a press";
  const Json* slide = Component(hand, "Vector2ReflectionTween");
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->at("loops"), -1);
  // Canvas units are pixels: a hundred to a world unit.
  EXPECT_EQ(Xy(slide->at("from")), Xy(first->at("position")) * 100.0f);
  // The slide ends at the piece's solved place in the same units: an InitPos of (1.5, 0.2) would
  // be (150, 20) on the canvas.
  EXPECT_EQ(Xy(slide->at("to")),
            Xy(Component(*first, "DrageableObject_01")->at("InitPos")) * 100.0f);
}

TEST_F(Builder, SameRecipeSameBytes) {
  WriteRecipe(
      "Level_03",
      R"({"kind": "torn_paper", "picture": "pictures/blob", "pieces": 5, "seed": 3, "tutorial": true})");
  // Each call builds the level anew and returns six texts: the scene, then the five sprites in
  // order.
  auto snapshot = [&] {
    EXPECT_TRUE(BuildLevel(Recipe("Level_03"), root()).ok());
    std::vector<std::string> bytes{ReadText(root() / "scenes/Level_03.json")};
    for (int k = 1; k <= 5; ++k)
      bytes.push_back(
          ReadText(root() / "sprites/levels/Level_03" / ("piece_" + std::to_string(k) + ".png")));
    return bytes;
  };
  const auto first = snapshot();
  // The second build runs over the files of the first, so what already lies in the folder must not
  // change the result either.
  EXPECT_EQ(snapshot(), first);
}

TEST_F(Builder, BadRecipesAreReportedAndWriteNothing) {
  WriteRecipe("Level_01",
              R"({"kind": "torn_paper", "picture": "pictures/blob", "pieces": 4, "seed": 1})");
  ASSERT_TRUE(BuildLevel(Recipe("Level_01"), root()).ok());
  // The good level is built first, so that there is something for a failed build to spoil.
  const std::string before = ReadText(root() / "scenes/Level_01.json");
  struct Case {
    const char* recipe;
    const char* says;
  };
  // Three faults found in different fields: a picture that isn't there, an unknown kind, and a
  // piece count one past the most allowed.
  for (const Case& c :
       {Case{R"({"kind": "torn_paper", "picture": "pictures/gone", "pieces": 4, "seed": 1})",
             "levels/Level_01.recipe.json: picture: no picture \"pictures/gone\""},
        Case{R"({"kind": "jigsaw", "picture": "pictures/blob", "pieces": 4, "seed": 1})",
             "levels/Level_01.recipe.json: kind: unknown kind \"jigsaw\""},
        Case{R"({"kind": "torn_paper", "picture": "pictures/blob", "pieces": 17, "seed": 1})",
             "levels/Level_01.recipe.json: pieces: "}}) {
    WriteRecipe("Level_01", c.recipe);
    std::ostringstream out, err;
    // The streams are new for each case, so err holds this recipe's report alone, and an empty out
    // shows that no level was announced as built.
    EXPECT_EQ(BuildLevels(root(), "", out, err), 1) << c.recipe;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(ReadText(root() / "scenes/Level_01.json"), before) << "the old level stays whole";
    // The four sprites of the good build are still there, with none added or removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root() / "sprites/levels/Level_01"),
                            std::filesystem::directory_iterator{}),
              4);
  }
  // A picture that is there but is no picture.
  WriteText(root() / "sprites/pictures/torn.png", "not a PNG at all");
  // Here the picture's file is found but its bytes can't be read as an image, so the message
  // differs from the one for a missing picture.
  WriteRecipe("Level_01",
              R"({"kind": "torn_paper", "picture": "pictures/torn", "pieces": 4, "seed": 1})");
  std::ostringstream out1, err1;
  EXPECT_EQ(BuildLevels(root(), "", out1, err1), 1);
  EXPECT_NE(err1.str().find("levels/Level_01.recipe.json: picture: cannot read"), std::string::npos)
      << err1.str();
  EXPECT_EQ(ReadText(root() / "scenes/Level_01.json"), before);
  // A new level whose recipe is bad leaves no trace at all.
  WriteRecipe("Level_02",
              R"({"kind": "torn_paper", "picture": "pictures/gone", "pieces": 4, "seed": 1})");
  // Naming Level_02 keeps the recipe of Level_01, still bad from above, out of this build.
  std::ostringstream out, err;
  EXPECT_EQ(BuildLevels(root(), "Level_02", out, err), 1);
  EXPECT_FALSE(std::filesystem::exists(root() / "scenes/Level_02.json"));
  EXPECT_FALSE(std::filesystem::exists(root() / "sprites/levels/Level_02"));
  // A name without a recipe counts as a failure and not as an empty job. The streams still hold
  // the report on Level_02, so the new message is searched for within the text.
  EXPECT_EQ(BuildLevels(root(), "Level_77", out, err), 1);
  EXPECT_NE(err.str().find("no recipe levels/Level_77.recipe.json"), std::string::npos);
}

}  // namespace
}  // namespace toolstest
