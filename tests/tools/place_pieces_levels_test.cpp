// The piece-placing levels of the level tool: what a recipe may say, the builder's own
// authoring operations (Setup, RandomPos, SaveRightRotation), the matching of every piece to
// a spot of its own, and a level built in a scratch content folder and won by the check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/physics/box_collider2d.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/place_pieces/mg07_auto_setup.h"
#include "game/minigames/place_pieces/minigame07.h"
#include "tests/tools/scratch_level_test.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/image.h"
#include "tools/levels/level_art.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/place_pieces/layout.h"
#include "tools/levels/place_pieces/recipe.h"

namespace toolstest {
namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;
using engine::Json;
using piecewise::MG07_AutoSetup;
using piecewise::MG07_DraggeableItem;
using piecewise::MG07_DropZone;
using piecewise::MG07_Stage;

// Fixes the level name these tests share. The base fixture makes the scratch folder and derives
// the recipe, scene and sprite paths from that name, so the "Place_90" written out in the
// expectations below has to change together with the one here.
class PlacePiecesLevelsTest : public toolstest::ScratchLevelTest {
 protected:
  PlacePiecesLevelsTest() : ScratchLevelTest("Place_90", "place-pieces-levels") {}
};

TEST_F(PlacePiecesLevelsTest, RecipesSayTheirPicturesOrAreRefusedByField) {
  // Parse checks the text against the shipped content, so the pictures named here must exist
  // there; nothing is written to the scratch folder.
  const RecipeRead good = Parse(
      R"({"kind": "place_pieces", "pieces": 3, "pictures": ["pictures/owl", "pictures/cow", "pictures/car"], "seed": 2, "spotTilt": 12})");
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.recipe.as<PlacePiecesRecipe>().pieces(), 3);
  EXPECT_EQ(good.recipe.as<PlacePiecesRecipe>().spotTilt, 12);
  // The recipe leaves "tutorial" out, so this pins its default.
  EXPECT_FALSE(good.recipe.as<PlacePiecesRecipe>().tutorial);
  struct Case {
    const char* text;
    const char* says;
  };
  // A row breaks one rule and keeps the others, so that the message can be tied to its field: the
  // row with 2 pieces also lists 2 pictures, which leaves the range as the complaint, and the row
  // with "stages": 2 has 3 pieces, a number that is fine on one board.
  for (const Case& c : std::vector<Case>{
           {R"({"kind": "place_pieces", "pieces": 2, "pictures": ["pictures/owl", "pictures/cow"], "seed": 1})", "pieces: expected a whole number from 3 to 8"},
           {R"({"kind": "place_pieces", "pieces": 3, "pictures": ["pictures/owl", "pictures/cow"], "seed": 1})", "pictures: expected a list of 3"},
           {R"({"kind": "place_pieces", "pieces": 3, "pictures": ["pictures/owl", "pictures/owl", "pictures/cow"], "seed": 1})", "pictures: \"pictures/owl\" twice"},
           {R"({"kind": "place_pieces", "pieces": 3, "pictures": ["pictures/owl", "pictures/cow", "pictures/gone"], "seed": 1})", "pictures: no picture \"pictures/gone\""},
           {R"({"kind": "place_pieces", "pieces": 3, "pictures": ["pictures/owl", "pictures/cow", "pictures/car"], "seed": 1, "spotTilt": 40})", "spotTilt: expected a whole number from 0 to 25"},
           {R"({"kind": "place_pieces", "pieces": 3, "pictures": ["pictures/owl", "pictures/cow", "pictures/car"], "seed": 1, "stages": 2})", "stages: two boards need 4 pieces at least"},
           {R"({"kind": "place_pieces", "pieces": 3, "pictures": ["pictures/owl", "pictures/cow", "pictures/car"], "seed": 1, "stages": 3})", "stages: expected a whole number from 1 to 2"},
       }) {
    const RecipeRead read = Parse(c.text);
    // The file name and the field are searched for as one string, so the field has to follow the
    // file name directly.
    EXPECT_NE(read.error.find(std::string("levels/Place_90.recipe.json: ") + c.says), std::string::npos)
        << c.text << "\n" << read.error;
  }
}

// The builder's operations in a runtime of their own, on a stage laid out as the tool does.
class PlaceAuthoringTest : public ::testing::Test {
 protected:
  // Runs after the members below are initialised, so the objects and the builder already exist;
  // the body gives them their components and hands the builder its templates and pictures.
  PlaceAuthoringTest() {
    world.SetActiveScene(world.CreateScene("Authoring"));
    root.AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    Rect(root, {1080, 1920});
    // At this scale the 1080 by 1920 canvas is 10.8 by 19.2 world units. Sizes in the tests are in
    // reference pixels, while positions set with SetPosition are in world units.
    root.SetLocalScale({0.01f, 0.01f, 1});
    Rect(stage, {1080, 1920});
    stage.AddComponent<MG07_Stage>();
    Rect(spotTemplate, {10, 10});
    spotTemplate.AddComponent<engine::Image>();
    spotTemplate.AddComponent<engine::BoxCollider2D>();
    spotTemplate.AddComponent<MG07_DropZone>();
    // The templates stay inactive so that they take no part themselves. A copy has to be switched
    // on by Setup, which the first test checks on the pieces.
    spotTemplate.SetActive(false);
    Rect(pieceTemplate, {10, 10});
    pieceTemplate.AddComponent<engine::Image>();
    pieceTemplate.AddComponent<engine::BoxCollider2D>();
    pieceTemplate.AddComponent<MG07_DraggeableItem>();
    pieceTemplate.SetActive(false);
    builder.dropzonePrb = &spotTemplate;
    builder.DragableItemPrb = &pieceTemplate;
    // Widths are 180, 200 and 220 and the height stays 150, so a piece given another picture's
    // size shows up by its width.
    for (int k = 0; k < 3; ++k) {
      PieceArt art;
      art.sprite = "levels/Test/piece_" + std::to_string(k);
      art.image = piecewise::levels::Image(180 + 20 * k, 150);
      builder.listSpr.push_back(PlannedSprite(art));
    }
  }

  // Declaration order matters from here down: each reference is initialised from a member above
  // it, the world from the runtime, the objects from the world and the builder from its object.
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::GameObject& root = world.CreateObject("Minigame07");
  engine::GameObject& stage = world.CreateObject("Stage_1", &root);
  engine::GameObject& spotTemplate = world.CreateObject("SpotTemplate", &root);
  engine::GameObject& pieceTemplate = world.CreateObject("PieceTemplate", &root);
  // The builder sits under the stage, beside the spots and pieces it makes, which are expected to
  // have the stage as their parent.
  engine::GameObject& builderObject = world.CreateObject("AutoSetup", &stage);
  MG07_AutoSetup& builder = *builderObject.AddComponent<MG07_AutoSetup>();
};

TEST_F(PlaceAuthoringTest, SetupMakesASpotAndAPieceAPictureSizedToIt) {
  builder.Setup();
  // These two stop the test on a wrong count, because the loop indexes both lists up to 2.
  ASSERT_EQ(builder.listDrops.size(), 3u);
  ASSERT_EQ(builder.listItem.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    MG07_DropZone& spot = *builder.listDrops[static_cast<std::size_t>(k)];
    MG07_DraggeableItem& piece = *builder.listItem[static_cast<std::size_t>(k)];
    EXPECT_EQ(spot.Type, k);
    EXPECT_EQ(piece.Type, k);
    EXPECT_EQ(spot.gameObject().parent(), &stage);
    EXPECT_EQ(piece.gameObject().parent(), &stage);
    EXPECT_TRUE(piece.gameObject().activeSelf());
    // The rect is in the object's own units, so the root's 0.01 scale doesn't enter: piece 2 is
    // expected to be 220 wide, not 2.2.
    const engine::Rect r = piece.gameObject().GetComponent<engine::RectTransform>()->rect();
    EXPECT_FLOAT_EQ(r.w, 180.0f + 20 * k) << "the sprite's size in reference pixels";
    EXPECT_FLOAT_EQ(r.h, 150.0f);
    // The collider has to follow the picture as well as the rect does; the template's rect is 10
    // by 10, so a size left as copied would fail.
    EXPECT_FLOAT_EQ(spot.gameObject().GetComponent<engine::BoxCollider2D>()->size.x, 180.0f + 20 * k);
  }
}

TEST_F(PlaceAuthoringTest, RandomPosScattersAboutTheBuilderWithinItsRangeAndWholeTilts) {
  builder.Setup();
  // Moving the builder off the origin tells scattering about the builder from scattering about the
  // world's centre: with a range of 1, y must fall between -4 and -2.
  builderObject.SetPosition({0, -3, 0});
  builder.randomPosRange = {2, 1};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    // Seeding before the call makes a failing layout repeatable; 40 seeds with 3 pieces give 120
    // positions.
    engine::Random::Seed(seed);
    builder.RandomPos();
    for (const auto& piece : builder.listItem) {
      const engine::Vec3 at = piece->gameObject().position();
      // The small slack is for float rounding at the edge of the range.
      EXPECT_LE(std::abs(at.x), 2.0f + 1e-4);
      EXPECT_LE(std::abs(at.y + 3), 1.0f + 1e-4);
      EXPECT_EQ(at.z, 0);
      const float tilt = piece->gameObject().rotation();
      // A tilt must equal its own rounding, so it is a whole number of degrees. With the upper end
      // excluded, it runs from -15 to 14.
      EXPECT_EQ(tilt, std::round(tilt));
      EXPECT_GE(tilt, -15);
      EXPECT_LT(tilt, 15);
    }
  }
}

TEST_F(PlaceAuthoringTest, SaveRightRotationStoresTheSpotsAngleInDegrees) {
  builder.Setup();
  struct Case {
    float spot;
    float expected;
  };
  // The last case shows the sign rule: a spot at 350 is stored as 350 - 360 = -10, the short way
  // round, so the saved tilt is a signed angle.
  for (const Case c : {Case{30, 30}, Case{-12, -12}, Case{0, 0}, Case{350, -10}}) {
    builder.listDrops[1]->gameObject().SetRotation(c.spot);
    MG07_DraggeableItem& piece = *builder.listItem[1];
    // No angle is passed in; the piece reads it from the spot that Setup paired it with, so Setup
    // has to come first.
    piece.SaveRightRotation();
    EXPECT_NEAR(piece.pickUpTilt(), c.expected, 1e-3) << "spot at " << c.spot;
  }
  // Spot 1 ends the loop at 350 and spot 0 was not turned, so a piece reading the wrong spot would
  // show -10 here.
  EXPECT_NEAR(builder.listItem[0]->pickUpTilt(), 0, 1e-6) << "each piece its own spot's";
}

TEST_F(PlaceAuthoringTest, EveryPieceIsMatchedToASpotOfItsOwnOrTheLevelIsRefused) {
  builder.Setup();
  // Spots stand at x -3, 0 and 3 on y 4, with their pieces 8 units below, so that no piece starts
  // near a spot.
  for (int k = 0; k < 3; ++k) {
    builder.listDrops[static_cast<std::size_t>(k)]->gameObject().SetPosition({-3.0f + 3 * k, 4, 0});
    builder.listItem[static_cast<std::size_t>(k)]->gameObject().SetPosition({-3.0f + 3 * k, -4, 0});
  }
  // An empty reason means the level can be solved. Checking it first shows that the later refusals
  // come from the single change made before them.
  EXPECT_EQ(UnplaceableReason(root), "");
  // Two pieces of one Type and one spot of it: one of them can never be placed.
  builder.listItem[2]->Type = 1;
  // Pieces now have Types 0, 1, 1 against spots 0, 1, 2. One piece takes spot 1 and the other
  // finds none left, though the counts still agree.
  EXPECT_NE(UnplaceableReason(root).find("has no free spot of its Type"), std::string::npos);
  // Put back before the next change, or the reason could still be the missing spot.
  builder.listItem[2]->Type = 2;
  // A piece lying on its spot already.
  builder.listItem[0]->gameObject().SetPosition({-3, 4, 0});
  EXPECT_NE(UnplaceableReason(root).find("Piece_0 lies on its spot already"), std::string::npos);
}

TEST_F(PlacePiecesLevelsTest, BuiltLevelHasLargePiecesEachWithASpotAndPassesTheCheck) {
  const LevelBuild built = Build(
      R"({"kind": "place_pieces", "pieces": 4, "pictures": ["pictures/owl", "pictures/cow", "pictures/car", "pictures/fish"], "seed": 4, "tutorial": true, "spotTilt": 20})");
  ASSERT_TRUE(built.ok()) << built.error;
  for (int k = 0; k < 4; ++k) {
    const fs::path file = root() / "sprites/levels/Place_90" / ("piece_" + std::to_string(k) + ".png");
    std::string why;
    auto image = ReadImage(file, &why);
    ASSERT_TRUE(image) << file << ": " << why;
    // The shorter side is measured, so a long thin piece can't pass on its length.
    EXPECT_GE(std::min(image->width(), image->height()), kLeastPiecePixels) << file;
  }
  const Json scene = Scene();
  const Json& controller = scene["objects"][0];
  EXPECT_EQ(controller["name"], "Minigame07");
  // The stage is found by its place among the controller's children, so a change in the order the
  // scene is written breaks this; the name check below makes that plain.
  const Json& stage = controller["children"][2];
  EXPECT_EQ(stage["name"], "Stage_1");
  int spots = 0, pieces = 0;
  for (const Json& child : stage["children"]) {
    const std::string name = child["name"];
    // Finding the prefix at position 0 means the name starts with it, and the true or false adds 1
    // or 0 to the count.
    spots += name.rfind("Spot_", 0) == 0;
    pieces += name.rfind("Piece_", 0) == 0;
    EXPECT_NE(name, "AutoSetup") << "the builder is not part of the level";
  }
  EXPECT_EQ(spots, 4);
  EXPECT_EQ(pieces, 4);

  // The finished files are then read again from the scratch folder, so this covers what was
  // written and not just what was built in memory.
  const LevelCheck check = CheckLevel(root(), "Place_90");
  EXPECT_TRUE(check.ok()) << check.error;
  EXPECT_EQ(check.pieces, 4);
  EXPECT_EQ(check.hints, 4) << "one hint a piece";
}

TEST_F(PlacePiecesLevelsTest, TwoBoardsAreTwoStagesWhosePiecesShareTheTray) {
  const LevelBuild built = Build(
      R"({"kind": "place_pieces", "pieces": 5, "pictures": ["pictures/owl", "pictures/cow", "pictures/car", "pictures/fish", "pictures/house"], "seed": 6, "stages": 2})");
  ASSERT_TRUE(built.ok()) << built.error;
  const Json scene = Scene();
  const Json& controller = scene["objects"][0];
  int stagesSeen = 0;
  for (const Json& child : controller["children"]) {
    const std::string name = child["name"];
    // The controller has other children besides its stages; they are passed over and not counted.
    if (name.rfind("Stage_", 0) != 0) continue;
    ++stagesSeen;
    int spots = 0, pieces = 0;
    for (const Json& o : child["children"]) {
      const std::string n = o["name"];
      spots += n.rfind("Spot_", 0) == 0;
      pieces += n.rfind("Piece_", 0) == 0;
    }
    // Five pieces don't divide evenly: the first board takes 3 and the second 2.
    EXPECT_EQ(spots, name == "Stage_1" ? 3 : 2) << name;
    EXPECT_EQ(pieces, spots) << name << ": a piece for every spot";
  }
  EXPECT_EQ(stagesSeen, 2);
  const LevelCheck check = CheckLevel(root(), "Place_90");
  EXPECT_TRUE(check.ok()) << check.error;
  // The check's count spans both boards, 3 + 2.
  EXPECT_EQ(check.pieces, 5);
}

}  // namespace
}  // namespace toolstest
