// The slide levels of the level tool: what a recipe may say, the authoring operation that
// records the places and lays the zones, a level built from a recipe and won by the check,
// the shipped levels (none starts won, every piece large enough), and one shipped level
// played in the real game from boot to the result screen.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/slide_into_place/mg02_drop_zone2.h"
#include "game/minigames/slide_into_place/minigame02_2.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/check_play.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_session.h"
#include "tools/levels/slide_into_place/recipe.h"

namespace minigametest {
namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;
using engine::Json;
using piecewise::MG02_Draggeable2;
using piecewise::MG02_DropZone2;
using piecewise::Minigame02_2;

// A content folder with the real game beside it (boot scene, sounds, pictures) and slide
// recipes of the test's own.
class SlideLevelsTest : public ::testing::Test {
 protected:
  // The folder member declared below has its own initializer, so it already exists when this body
  // runs and root() is usable here.
  SlideLevelsTest() {
    toolstest::LinkRealGame(root(), /*ownLevelSprites=*/true);
  }
  const fs::path& root() const { return folder.path(); }
  // Reads the recipe straight from the text against the real content folder instead of the scratch
  // one, so pictures/owl must be found among the shipped pictures.
  RecipeRead Parse(const std::string& text) {
    return ParseRecipe(text, "Slide_90", "levels/Slide_90.recipe.json", PIECEWISE_CONTENT_DIR);
  }
  // Takes the whole route through a file on disk: write, read back, build. The read is checked
  // with EXPECT because ASSERT needs a function that returns void, so a refused recipe is reported
  // and BuildLevel still runs.
  LevelBuild Build(const std::string& text) {
    toolstest::WriteText(root() / "levels/Slide_90.recipe.json", text);
    const RecipeRead read = ReadRecipe(root() / "levels/Slide_90.recipe.json", root());
    EXPECT_TRUE(read.ok()) << read.error;
    return BuildLevel(read.recipe, root());
  }

  toolstest::ScratchFolder folder{"slide-levels"};
};

TEST_F(SlideLevelsTest, RecipesSayPictureRowsColumnsAndSnapOrAreRefusedByField) {
  const RecipeRead good = Parse(
      R"({"kind": "slide_into_place", "picture": "pictures/owl", "rows": 3, "columns": 2, "snapPixels": 30, "seed": 2})");
  ASSERT_TRUE(good.ok()) << good.error;
  // The recipe gives no piece count; it follows from the grid, 3 rows x 2 columns = 6. The
  // tutorial field is left out of the text and must read as false.
  EXPECT_EQ(good.recipe.as<SlideRecipe>().pieces(), 6);
  EXPECT_FALSE(good.recipe.as<SlideRecipe>().tutorial);
  struct Case {
    const char* text;
    const char* says;
  };
  // The first three cases each break one bound: rows 7 against a top of 6, columns 4 against 3,
  // snapPixels 5 against a floor of 10. The others name a missing picture, leave the picture out,
  // and add a field the kind does not know. The wording is compared, so changing a limit or
  // message means changing it here too.
  for (const Case& c : std::vector<Case>{
           {R"({"kind": "slide_into_place", "picture": "pictures/owl", "rows": 7, "seed": 1})", "rows: expected a whole number from 1 to 6"},
           {R"({"kind": "slide_into_place", "picture": "pictures/owl", "rows": 3, "columns": 4, "seed": 1})", "columns: expected a whole number from 1 to 3"},
           {R"({"kind": "slide_into_place", "picture": "pictures/owl", "rows": 3, "snapPixels": 5, "seed": 1})", "snapPixels: expected a whole number from 10 to 80"},
           {R"({"kind": "slide_into_place", "picture": "pictures/gone", "rows": 3, "seed": 1})", "picture: no picture \"pictures/gone\""},
           {R"({"kind": "slide_into_place", "rows": 3, "seed": 1})", "picture"},
           {R"({"kind": "slide_into_place", "picture": "pictures/owl", "rows": 3, "seed": 1, "pieces": 4})", "pieces: not a recipe field of kind slide_into_place"},
       }) {
    const RecipeRead read = Parse(c.text);
    // The file path and the field must stand together in the message, while text after the
    // expected part is free. For the left-out picture just the field name is required.
    EXPECT_NE(read.error.find(std::string("levels/Slide_90.recipe.json: ") + c.says), std::string::npos)
        << c.text << "\n" << read.error;
  }
}

TEST_F(SlideLevelsTest, PiecesSmallerThanAFingerAreRefusedWithTheField) {
  // The car is wide and low: five bands of it would be under 150 pixels tall.
  toolstest::WriteText(root() / "levels/Slide_90.recipe.json",
                       R"({"kind": "slide_into_place", "picture": "pictures/car", "rows": 5, "seed": 1})");
  const RecipeRead read = ReadRecipe(root() / "levels/Slide_90.recipe.json", root());
  // Five rows lies within 1 to 6, so reading accepts it. The piece size depends on the picture's
  // shape, and the refusal comes from BuildLevel.
  ASSERT_TRUE(read.ok()) << read.error;
  const LevelBuild built = BuildLevel(read.recipe, root());
  EXPECT_FALSE(built.ok());
  EXPECT_NE(built.error.find("levels/Slide_90.recipe.json: rows: "), std::string::npos) << built.error;
  EXPECT_FALSE(fs::exists(root() / "scenes/Slide_90.json")) << "nothing is written for a refused level";
}

TEST(SlideAuthoring, SaveRightPosRecordsEachPlaceAndLaysOneZoneThere) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
  engine::GameObject& root = world.CreateObject("Minigame02_2");
  auto* layout = root.AddComponent<MG02_DropZone2>();
  engine::GameObject& zones = world.CreateObject("Zones", &root);
  engine::GameObject& hold = world.CreateObject("HoldZone", &zones);
  hold.AddComponent<engine::BoxCollider2D>()->isTrigger = true;
  // The template is scaled to 2 so that the check for scale 1 further down means something: a copy
  // that kept the template's scale would fail it.
  hold.SetLocalScale({2, 2, 1});
  // It starts active beside the template, so it would be counted among the new zones if
  // SaveRightPos left it on.
  engine::GameObject& stale = world.CreateObject("HoldZone_old", &zones);
  layout->hold = engine::Ref<engine::GameObject>(&hold);
  // These coordinates are exact in binary floating point, which lets the recorded places be
  // compared with == below.
  const std::vector<engine::Vec3> places{{-1, 2, 0}, {1.5f, -0.5f, 0}};
  for (std::size_t k = 0; k < places.size(); ++k) {
    engine::GameObject& o = world.CreateObject("Piece_" + std::to_string(k + 1), &root);
    o.SetPosition(places[k]);
    o.AddComponent<MG02_Draggeable2>();
  }
  // The test sets just the hold reference. It never fills listDraggeables, so the two entries
  // expected next must come from the pieces under the root.
  layout->SaveRightPos();
  ASSERT_EQ(layout->listDraggeables.size(), 2u);
  EXPECT_FALSE(hold.activeSelf()) << "the template itself is no zone";
  EXPECT_FALSE(stale.activeSelf()) << "zones of an earlier recording go";
  std::vector<engine::GameObject*> made;
  // The template and the old zone are off by now, so the active children are the newly laid zones.
  // The loop below pairs made[k] with places[k], so the zones must be laid in the order of the
  // pieces.
  for (const auto& child : zones.children())
    if (child->activeSelf()) made.push_back(child.get());
  ASSERT_EQ(made.size(), 2u);
  for (std::size_t k = 0; k < places.size(); ++k) {
    const MG02_Draggeable2& piece = *layout->listDraggeables[k];
    EXPECT_EQ(piece.rightPos.x, places[k].x);
    EXPECT_EQ(piece.rightPos.y, places[k].y);
    EXPECT_NEAR(made[k]->position().x, places[k].x, 1e-5);
    EXPECT_NEAR(made[k]->position().y, places[k].y, 1e-5);
    EXPECT_EQ(made[k]->localScale().x, 1);
    EXPECT_NE(made[k]->GetComponent<engine::BoxCollider2D>(), nullptr) << "a copy of the template";
  }
}

TEST_F(SlideLevelsTest, BuiltLevelHasItsPiecesZonesAndSpritesAndPassesTheCheck) {
  const LevelBuild built = Build(
      R"({"kind": "slide_into_place", "picture": "pictures/owl", "rows": 3, "columns": 2, "snapPixels": 30, "seed": 4, "tutorial": true})");
  ASSERT_TRUE(built.ok()) << built.error;
  // With 3 x 2 pieces, piece_1 and piece_6 are the first and the last, so a numbering that starts
  // at 0 or stops short is caught.
  for (const char* sprite : {"piece_1", "piece_6", "board"})
    EXPECT_TRUE(fs::is_regular_file(root() / "sprites/levels/Slide_90" / (std::string(sprite) + ".png")))
        << sprite;
  const LevelCheck check = CheckLevel(root(), "Slide_90");
  EXPECT_TRUE(check.ok()) << check.error;
  // Pieces and hints must both come to 3 x 2 = 6; asking for the tutorial adds to neither.
  EXPECT_EQ(check.pieces, 6);
  EXPECT_EQ(check.hints, 6);
  EXPECT_NE(check.Line().find("Slide_90   slide_into_place"), std::string::npos) << check.Line();
}

// Every shipped slide level, as the game loads it: no piece starts close enough to snap,
// no two start alike, and every piece is at least 150 reference pixels each way.
TEST(ShippedSlideLevels, NoneStartsWonAndEveryPieceIsLargeEnough) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PIECEWISE_CONTENT_DIR) / "levels")) {
    const std::string file = entry.path().filename().string();
    // rfind with start 0 can match only at the front, so this is a starts-with test that skips
    // recipes of other kinds.
    if (file.rfind("Slide_", 0) != 0) continue;
    // Cuts at the first dot: Slide_01.recipe.json gives Slide_01, where the path's stem() would
    // leave Slide_01.recipe.
    const std::string name = file.substr(0, file.find('.'));
    SCOPED_TRACE(name);
    ++levels;
    LevelSession session(PIECEWISE_CONTENT_DIR, 1);
    ASSERT_EQ(session.Load(name), "");
    // The pointer form of dynamic_cast gives null for a controller of another type, so a wrong
    // level stops at the ASSERT below.
    auto* controller = dynamic_cast<Minigame02_2*>(session.controller());
    ASSERT_NE(controller, nullptr);
    ASSERT_GE(controller->listDraggeable.size(), 3u);
    for (const auto& piece : controller->listDraggeable) {
      const engine::GameObject& o = piece->gameObject();
      // A snap needs a distance below checkRange, so twice that leaves a clear margin: with a
      // range of 0.3 a piece must start at least 0.6 away. Just x is measured because pieces slide
      // sideways.
      EXPECT_GE(std::fabs(o.position().x - piece->rightPos.x), 2 * piece->checkRange) << o.name();
      const engine::Rect r = engine::RectOf(o);
      // One world unit counts as 100 reference pixels, so 150 means 1.5 units. Rounding keeps
      // float error from failing an exact fit: 1.49999 units gives 149.999, which rounds to 150,
      // while 1.49 gives 149 and fails.
      EXPECT_GE(std::round(r.w * 100), 150) << o.name();
      EXPECT_GE(std::round(r.h * 100), 150) << o.name();
    }
    // Asks for the win before any move, so a level that counts as solved at its start shows up
    // here.
    controller->CheckWin();
    EXPECT_FALSE(controller->won());
  }
  // Without this floor the test would pass with nothing checked if no file name matched the
  // prefix.
  EXPECT_GE(levels, 10);
}

// The real game, headless: the first slide level on the gameplay screen, each piece slid
// home by the pointer, and the result screen.
TEST(SlideInTheGame, TheFirstLevelIsPlayedThroughToTheResultScreen) {
  LevelSession session(PIECEWISE_CONTENT_DIR, 1);
  ASSERT_EQ(session.Load("Slide_01"), "");
  // The reference form of dynamic_cast throws std::bad_cast on another controller type, so no null
  // check follows.
  auto& controller = dynamic_cast<Minigame02_2&>(*session.controller());
  LevelCheck out;
  CheckPlay play(session, controller, out);
  piecewise::UIManager* ui = piecewise::UIManager::Instance();
  ASSERT_TRUE(ui && ui->pfb_Result);
  // Hidden before play, so its being visible at the end is owed to the win.
  EXPECT_FALSE(ui->pfb_Result->IsVisible());
  for (const auto& piece : controller.listDraggeable) {
    const engine::Vec2 at = piece->gameObject().position().xy();
    const engine::Vec2 from = CheckPlay::ToScreen(at);
    // The target keeps the piece's own height and changes x alone. Pressing at the piece's
    // position means the pointer's travel equals the distance the piece has to slide.
    const engine::Vec2 to = CheckPlay::ToScreen({piece->rightPos.x, at.y});
    // The target is given twice, so the last leg has no length and the pointer ends right over the
    // place.
    play.DragAlong({from, to, to}, 30);
    // Settle returns an error text, empty when all is well. Waiting here lets one piece finish
    // before the next drag begins.
    ASSERT_EQ(play.Settle(), "");
    EXPECT_TRUE(piece->isDone) << piece->gameObject().name();
  }
  EXPECT_TRUE(controller.won());
  // The win is already known at this point; the extra wait is for the result screen to come up.
  ASSERT_EQ(play.Settle(), "");
  EXPECT_TRUE(ui->pfb_Result->IsVisible());
  // The store key ends in the level's name. The fallback is 0, so a play that was never recorded
  // fails against the expected 1.
  EXPECT_EQ(session.runtime().store().GetInt("LevelPlay_Slide_01", 0), 1);
}

}  // namespace
}  // namespace minigametest
