// A puzzle kind that lives only in this test: one piece, won by a tap on it or by one
// hint. It goes through the kind table like the shipped kinds, so a new kind needs nothing
// outside its own files and its entry: its recipe is read and refused by field, `levels
// build` makes its level with the controller's own authoring operation, and `levels check`
// wins it by a tap through the input path and by a hint.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/physics/box_collider2d.h"
#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/contract/minigame.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/check_play.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_kinds.h"

namespace piecewise {

// The puzzle: tapping the piece solves it.
class OneTapGame : public Minigame {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("width", &Self::width).Add("tapped", &Self::tapped);
  }
  // The authoring operation: the piece's collider as wide as the controller says.
  void FitCollider() { gameObject().GetComponent<engine::BoxCollider2D>()->size = {width, width}; }
  void OnPointerUp() override {
    tapped = true;
    CheckWin();
  }
  void OnHint() override {
    Minigame::OnHint();
    tapped = true;
    CheckWin();
  }
  void CheckWin() override {
    if (tapped && !won()) OnWin();
  }
  float width = 1;
  bool tapped = false;
};

ENGINE_REGISTER_COMPONENT(OneTapGame)

}  // namespace piecewise

namespace toolstest {
namespace {

namespace fs = std::filesystem;
using namespace piecewise::levels;
using piecewise::OneTapGame;

struct OneTapRecipe : KindRecipe {
  int width = 0;
};

class OneTapKind : public LevelKind {
 public:
  std::string name() const override { return "one_tap"; }
  std::vector<std::string> fields() const override { return {"width"}; }
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override {
    auto r = std::make_shared<OneTapRecipe>();
    if (!read.Int("width", r->width, 1, 4)) return nullptr;
    return r;
  }
  LevelArt MakeArt(const LevelRecipe&, const fs::path&) const override { return {}; }
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt&) const override {
    engine::Runtime runtime{engine::RuntimeOptions{}};
    engine::World& world = runtime.world();
    engine::Scene& scene = world.CreateScene(recipe.name);
    world.SetActiveScene(scene);
    engine::GameObject& piece = world.CreateObject("Piece");
    piece.AddComponent<engine::BoxCollider2D>();
    auto* game = piece.AddComponent<OneTapGame>();
    game->width = static_cast<float>(recipe.as<OneTapRecipe>().width);
    game->FitCollider();
    LevelScene out;
    out.file = engine::SaveObjects({&piece});
    return out;
  }
  std::string Summary(const LevelRecipe& recipe, const LevelWrite&) const override {
    return recipe.name + " one_tap";
  }
  bool Plays(const piecewise::Minigame& c) const override {
    return dynamic_cast<const OneTapGame*>(&c) != nullptr;
  }
  std::vector<std::string> logSources() const override { return {"OneTapGame"}; }
  std::string PlaySolution(CheckPlay& play) const override {
    play.out().pieces = 1;
    const auto at = play.PressPoint(play.controller().gameObject());
    if (!at) return "the piece cannot be pressed";
    play.Tap(*at);
    return {};
  }
  std::string PlayHints(CheckPlay& play) const override {
    play.out().pieces = 1;
    return play.HintLoop(3);
  }
};

// The real game beside a levels folder of the test's own.
class NewKind : public ::testing::Test {
 protected:
  NewKind() {
    toolstest::LinkRealGame(root(), /*ownLevelSprites=*/false);
  }
  const fs::path& root() const { return folder.path(); }

  ScratchFolder folder{"new-kind"};
  AddedKind added{std::make_unique<OneTapKind>()};
};

TEST_F(NewKind, IsBuiltAndCheckedThroughTheTable) {
  EXPECT_NE(KnownKindNames().find("one_tap"), std::string::npos);
  WriteText(root() / "levels/Tap_01.recipe.json", R"({"kind": "one_tap", "seed": 3, "width": 2})");
  std::ostringstream out, err;
  ASSERT_EQ(BuildLevels(root(), "Tap_01", out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "Tap_01 one_tap\n");
  ASSERT_TRUE(fs::is_regular_file(root() / "scenes/Tap_01.json"));

  std::ostringstream checked, failed;
  EXPECT_EQ(CheckLevels(root(), "Tap_01", checked, failed, 1), 0) << failed.str();
  EXPECT_NE(checked.str().find("Tap_01     one_tap       1 pieces  solved by moves in"),
            std::string::npos)
      << checked.str();
  EXPECT_NE(checked.str().find("by hints in 1"), std::string::npos) << checked.str();
}

TEST_F(NewKind, ItsRecipeIsRefusedByFieldAndAnUnknownKindListsTheKnownOnes) {
  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c : {
           Case{R"({"kind": "one_tap", "seed": 3})", "width: missing (every one_tap recipe names it)"},
           Case{R"({"kind": "one_tap", "seed": 3, "width": 9})", "width: expected a whole number from 1 to 4"},
           Case{R"({"kind": "one_tap", "seed": 3, "width": 2, "height": 2})",
                "height: not a recipe field of kind one_tap (known: kind, seed, width)"},
       }) {
    const RecipeRead r = ParseRecipe(c.text, "Tap_01", "levels/Tap_01.recipe.json", root());
    EXPECT_NE(r.error.find(std::string("levels/Tap_01.recipe.json: ") + c.says), std::string::npos)
        << r.error;
  }
  // The known kinds are the table's, this test's own among them, in name order.
  const std::string known = KnownKindNames();
  EXPECT_NE(known.find("column_sort, "), std::string::npos) << known;
  EXPECT_NE(known.find("one_tap, "), std::string::npos) << known;
  const RecipeRead unknown = ParseRecipe(R"({"kind": "two_taps", "seed": 3})", "Tap_01",
                                         "levels/Tap_01.recipe.json", root());
  EXPECT_NE(unknown.error.find("levels/Tap_01.recipe.json: kind: unknown kind \"two_taps\" (the "
                               "tools know " + known + ")"),
            std::string::npos)
      << unknown.error;
}

TEST_F(NewKind, ALevelWonBeforeAnyMoveFailsTheCheck) {
  WriteText(root() / "levels/Tap_01.recipe.json", R"({"kind": "one_tap", "seed": 3, "width": 2})");
  std::ostringstream out, err;
  ASSERT_EQ(BuildLevels(root(), "Tap_01", out, err), 0) << err.str();
  // Stored as already tapped: the first check wins it before the player does anything.
  std::ifstream in(root() / "scenes/Tap_01.json");
  engine::Json scene = engine::Json::parse(in);
  int stored = 0;
  for (engine::Json& c : scene["objects"][0]["components"])
    if (c["type"] == "OneTapGame") {
      c["fields"]["tapped"] = true;
      ++stored;
    }
  ASSERT_EQ(stored, 1) << scene.dump();
  WriteText(root() / "scenes/Tap_01.json", scene.dump());
  std::ostringstream checked, failed;
  EXPECT_EQ(CheckLevels(root(), "Tap_01", checked, failed, 1), 1);
  EXPECT_NE(failed.str().find("Tap_01: it is won before any move"), std::string::npos)
      << failed.str();
}

}  // namespace
}  // namespace toolstest
