// The turning-tiles puzzle played through the pointer: a tap's quarter turn, taps during a
// turn, a done tile turned away, always-done tiles, the hint (one per press), the win fired
// once, and the grid built from its sprites (square only, centred with its gaps).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/event_callback.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/turn_tiles/minigame08.h"
#include "tests/minigames/level_fixture.h"

namespace minigametest {
namespace {

using piecewise::EventCallback;
using piecewise::EventHandler;
using piecewise::EventID;
using piecewise::MG08RotationItem;
using piecewise::Minigame08;

// Checks the puzzle's rules on small scenes made in code, in two ways. The TurnTilesTest cases
// write a JSON scene, load it, fix the tiles' starting angles and then tap or send hint events,
// reading angles, sounds and the win count after a wait. The GridBuilding cases load no level:
// they set up a controller and a template tile in a bare Runtime and call GenegrateLevel directly.
// Waits are multiples or fractions of the turn time below, with some slack added where a turn must
// have ended.
constexpr float kTurn = MG08RotationItem::kDefaultRotationSeconds;

// Written as a brace list in field order, so {270} is a plain tile at 270 degrees and {90, false,
// true} is one that also accepts a half turn.
struct TilePlan {
  float turned = 90;  // where the tile rests at the start
  bool alwaysDone = false;
  bool halfTurnDone = false;
};

// A row of 1 x 1 tiles, 1.5 units apart, left to right from x = -1.5.
Vec2 TileAt(int k) {
  // T0 is at x = -1.5, T1 at 0 and T2 at 1.5. The scene and Tap both use this, so a tap lands on
  // the centre of its tile.
  return {-1.5f + 1.5f * static_cast<float>(k), 0};
}

Json TileScene(const std::vector<TilePlan>& tiles) {
  Json refs = Json::array();
  Json children = Json::array();
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    const std::string name = "T" + std::to_string(k);
    // The path is the parent's name and the child's, so it must follow the names given to the
    // objects here. The list keeps the plan's order, which the hint tests depend on.
    refs.push_back({{"ref", "Minigame08/" + name}});
    const Vec2 at = TileAt(static_cast<int>(k));
    children.push_back({{"name", name},
                        {"position", {at.x, at.y, 0}},
                        {"components",
                         {{{"type", "SpriteRenderer"}, {"fields", {{"size", {1, 1}}}}},
                          {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
                          {{"type", "MG08RotationItem"},
                           {"fields",
                            {{"spriteRenderer", {{"ref", "Minigame08/" + name}}},
                             {"boxCollider", {{"ref", "Minigame08/" + name}}},
                             {"isAlwayDone", tiles[k].alwaysDone},
                             {"isHalfTurnDone", tiles[k].halfTurnDone}}}}}}});
  }
  return {{"objects",
           {{{"name", "Minigame08"},
             {"components", {{{"type", "Minigame08"}, {"fields", {{"rotationItems", refs}}}}}},
             {"children", children}}}}};
}

class TurnTilesTest : public LevelFixture {
 protected:
  TurnTilesTest() {
    // The pair of this and 8 identifies the entry; the destructor passes the same pair with an
    // empty lambda to remove it before the fixture is gone.
    EventHandler::RegisterEvent(EventID::m_win_game, EventCallback<>(this, 8, [this] { ++wins; }));
  }
  ~TurnTilesTest() override {
    EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback<>(this, 8, [] {}));
  }

  // Loads the plan as a level and puts it in a known state. Tests that need the random angles, or
  // an altered scene, call WriteScene and LoadLevel themselves.
  void Play(const std::vector<TilePlan>& tiles) {
    WriteScene("Tiles", TileScene(tiles));
    LoadLevel("Tiles");
    // The turns the tiles took at random, replaced by the plan's.
    for (std::size_t k = 0; k < tiles.size(); ++k) {
      MG08RotationItem& t = Tile(static_cast<int>(k));
      t.gameObject().SetRotation(tiles[k].turned);
      // Set together with the rotation, so that the tile's own record of its angle agrees with
      // where the object stands.
      t.InitRotation = tiles[k].turned;
    }
    // Taking the sounds empties the record, so later counts leave out whatever loading played.
    TakeSounds();
  }
  Minigame08& Controller() { return Get<Minigame08>("Minigame08"); }
  MG08RotationItem& Tile(int k) { return Get<MG08RotationItem>("T" + std::to_string(k)); }
  // The 0.01 added before normalizing and taken off afterwards keeps an upright tile near 0
  // despite rounding: -0.001 becomes 0.009 and then -0.001 again, where plain normalizing would
  // give 359.999 and fail a comparison with 0.
  float Angle(int k) {
    return engine::NormalizeAngle360(Tile(k).gameObject().rotation() + 0.01f) - 0.01f;
  }
  // Presses and releases without waiting for the turn, so two calls in a row make the second tap
  // arrive during the first turn.
  void Tap(int k) {
    Press(TileAt(k));
    Release(TileAt(k));
  }
  int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }

  int wins = 0;
};

// One row of the table: the starting angle, the number of taps, and the angle and state expected
// at rest after the last one.
struct TapCase {
  const char* name;
  float turned;
  int taps;
  float endsAt;
  bool done;
  int chimes;  // one for every rest upright on the way
};

class TapsWithWaits : public TurnTilesTest, public ::testing::WithParamInterface<TapCase> {};

// The second tile stays at 90 so that the level cannot be won here. A win would switch the
// colliders off, and a second tap on an upright tile would then do nothing.
TEST_P(TapsWithWaits, EachTapIsAQuarterTurnAndOnlyUprightAtRestIsDone) {
  const TapCase& c = GetParam();
  Play({{c.turned}, {90}});
  for (int k = 0; k < c.taps; ++k) {
    Tap(0);
    // Longer than one turn, so the tile comes to rest between taps and an upright stop on the way
    // gets its chime.
    Wait(kTurn + 0.1f);
  }
  EXPECT_NEAR(Angle(0), c.endsAt, 0.01f);
  EXPECT_EQ(Tile(0).IsDone(), c.done);
  EXPECT_EQ(Count(TakeSounds(), "correct"), c.chimes);
  EXPECT_EQ(wins, 0) << "the other tile is still turned";
}

// Angles grow by 90 a tap. From 270, the first tap reaches 360, which is upright and chimes; the
// second goes on to 90, so the tile ends not done but the one chime remains.
INSTANTIATE_TEST_SUITE_P(
    TurnTiles, TapsWithWaits,
    ::testing::Values(TapCase{"From270OneTapIsUpright", 270, 1, 0, true, 1},
                      TapCase{"From180TwoTapsAreUpright", 180, 2, 0, true, 1},
                      TapCase{"From90ThreeTapsAreUpright", 90, 3, 0, true, 1},
                      TapCase{"From270TwoTapsRestUprightThenTurnAway", 270, 2, 90, false, 1},
                      TapCase{"From90OneTapIsUpsideDown", 90, 1, 180, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnTilesTest, TapsDuringATurnQueueQuarterTurnsThatEndOnAQuarter) {
  Play({{270}, {90}});
  Tap(0);
  Wait(kTurn / 3);
  ASSERT_TRUE(Tile(0).IsTurning());
  EXPECT_EQ(Tile(0).spriteRenderer->sortingOrder, MG08RotationItem::kTurningSortingOrder)
      << "drawn above its neighbours while it turns";
  Tap(0);  // mid-turn: one more quarter waits
  // The turn already running is not counted, only the one waiting behind it.
  EXPECT_EQ(Tile(0).QueuedTurns(), 1);
  // Time for both turns, the running one and the queued one, with slack.
  Wait(2 * kTurn + 0.2f);
  EXPECT_FALSE(Tile(0).IsTurning());
  EXPECT_NEAR(Angle(0), 90, 0.01f) << "two quarter turns from 270, passing upright";
  EXPECT_FALSE(Tile(0).IsDone()) << "it passed upright without resting there";
  EXPECT_EQ(Tile(0).spriteRenderer->sortingOrder, 0) << "back among its neighbours at rest";
  EXPECT_EQ(Count(TakeSounds(), "correct"), 0);
}

// With a single tile, resting upright also wins the level: 180 + 90 + 90 = 360.
TEST_F(TurnTilesTest, TwoQuickTapsFromAHalfTurnRestUprightAndChimeOnce) {
  Play({{180}});
  Tap(0);
  Tap(0);
  Wait(2 * kTurn + 0.2f);
  EXPECT_NEAR(Angle(0), 0, 0.01f);
  EXPECT_TRUE(Tile(0).IsDone());
  EXPECT_EQ(Count(TakeSounds(), "correct"), 1);
  EXPECT_EQ(wins, 1);
}

TEST_F(TurnTilesTest, ADoneTileTurnedAwayIsNotDoneAndTheLevelIsNotWonWithIt) {
  Play({{270}, {270}});
  Tap(0);
  Wait(kTurn + 0.1f);
  ASSERT_TRUE(Tile(0).IsDone());
  Tap(0);  // away again
  EXPECT_FALSE(Tile(0).IsDone()) << "leaving upright ends done at once";
  Wait(kTurn + 0.1f);
  // Tile 1 comes to rest upright while tile 0 rests at 90, so the win must depend on the present
  // state of both and not on tile 0 having been done earlier.
  Tap(1);
  Wait(kTurn + 0.1f);
  EXPECT_TRUE(Tile(1).IsDone());
  EXPECT_FALSE(Tile(0).IsDone());
  EXPECT_FALSE(Controller().won()) << "a tile rests at 90 degrees";
  EXPECT_EQ(wins, 0);
}

TEST_F(TurnTilesTest, TheLastTileUprightWinsOnceAndLaterTapsChangeNothing) {
  Play({{270}, {270}});
  Tap(0);
  Wait(kTurn + 0.1f);
  EXPECT_EQ(wins, 0);
  Tap(1);
  Wait(kTurn + 0.1f);
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Count(TakeSounds(), "gamewin"), 1);
  Tap(1);  // colliders are off after the win
  Wait(kTurn + 0.1f);
  EXPECT_NEAR(Angle(1), 0, 0.01f);
  // Called directly, past the disabled colliders, to show that a repeated check does not fire the
  // event again.
  Controller().CheckWin();
  EXPECT_EQ(wins, 1);
}

TEST_F(TurnTilesTest, AlwaysDoneTilesNeedNoTurnAndAllAlwaysDoneWinsAtTheFirstTurnsEnd) {
  Play({{90, true}, {180, true}});
  EXPECT_FALSE(Controller().won()) << "nothing checks the win before a move";
  // The tile goes from 90 to 180 and is still not upright, yet the end of its turn brings the
  // check that wins the level.
  Tap(0);
  Wait(kTurn + 0.1f);
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
}

TEST_F(TurnTilesTest, AHalfTurnTileRestingUpsideDownCountsUpright) {
  Play({{90, false, true}});
  // One quarter from 90 gives 180, the angle a plain tile would not be done at.
  Tap(0);
  Wait(kTurn + 0.1f);
  EXPECT_TRUE(Tile(0).IsDone());
  EXPECT_EQ(wins, 1);
}

TEST_F(TurnTilesTest, OneHintPressCountsOnceAndTurnsOneTileUpright) {
  Play({{90, true}, {180}, {270}});
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  // One turn's time is enough although T1 starts half a turn away, for which taps would need two
  // turns.
  Wait(kTurn + 0.1f);
  EXPECT_EQ(Controller().hintCount(), 1) << "the hint is heard once";
  EXPECT_NEAR(Angle(0), 90, 0.01f) << "an always-done tile is passed over";
  EXPECT_NEAR(Angle(1), 0, 0.01f);
  EXPECT_TRUE(Tile(1).IsDone());
  // T2 is unfinished too, but comes after T1 in the list and waits for another press.
  EXPECT_NEAR(Angle(2), 270, 0.01f);
  EXPECT_EQ(Count(TakeSounds(), "correct"), 1);
  // After the hint the next tap turns on a quarter from upright.
  Tap(1);
  Wait(kTurn + 0.1f);
  EXPECT_NEAR(Angle(1), 90, 0.01f);
}

TEST_F(TurnTilesTest, ATileAHintIsTurningTakesNoTapsUntilItIsUpright) {
  Play({{90}, {270}});
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(kTurn / 3);
  Tap(0);
  // Had the tap been queued, the tile would go on past upright and rest at 90.
  EXPECT_EQ(Tile(0).QueuedTurns(), 0);
  Wait(kTurn);
  EXPECT_NEAR(Angle(0), 0, 0.01f);
  EXPECT_TRUE(Tile(0).IsDone());
}

TEST_F(TurnTilesTest, HintsAloneWinOnceAndAHintAfterTheWinTurnsNothing) {
  Play({{90}, {180}, {270}});
  // One hint finishes one tile, so three are needed; the wait lets a tile settle before the next
  // press.
  for (int k = 0; k < 3; ++k) {
    EventHandler::ExecuteEvent(EventID::m_on_hint);
    Wait(kTurn + 0.1f);
  }
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(kTurn + 0.1f);
  EXPECT_EQ(wins, 1);
}

TEST_F(TurnTilesTest, TheHowToPlayHandStaysThroughPressesElsewhereAndGoesAtTheFirstTileTap) {
  Json scene = TileScene({{270}, {90}});
  // The name has to equal Minigame08::kTutorialName, by which the lookup below searches.
  scene["objects"].push_back({{"name", "Tutorial"}});
  WriteScene("Tiles", scene);
  LoadLevel("Tiles");
  // Looks the object up afresh at each call, because a pointer kept from before could outlive the
  // object.
  const auto tutorial = [] {
    return engine::World::Current().FindByPath("Tiles/" + std::string(Minigame08::kTutorialName));
  };
  ASSERT_NE(tutorial(), nullptr);
  Press({0, 5});  // nowhere near a tile, as on a dialog's button
  Release({0, 5});
  EXPECT_NE(tutorial(), nullptr);
  Tap(1);
  // Long enough for the hand to go, yet shorter than a turn, so the tile is still turning when
  // checked.
  Wait(0.1f);
  EXPECT_EQ(tutorial(), nullptr);
  EXPECT_TRUE(Tile(1).IsTurning()) << "the tap that removes the hand also turns the tile";
}

TEST_F(TurnTilesTest, TilesTakeARandomQuarterTurnWhenTheLevelLoads) {
  // Play is avoided because it would overwrite the random angles; the plan's 90 is therefore not
  // used.
  WriteScene("Tiles", TileScene(std::vector<TilePlan>(12)));
  LoadLevel("Tiles");
  for (int k = 0; k < 12; ++k) {
    const float a = Angle(k);
    EXPECT_TRUE(std::fabs(a - 90) < 0.01f || std::fabs(a - 180) < 0.01f ||
                std::fabs(a - 270) < 0.01f)
        << "tile " << k << " at " << a;
    EXPECT_FALSE(Tile(k).IsDone());
  }
  // Since 0 is not among the angles allowed above, a plain tile needs at least one tap and the
  // level cannot start won.
  EXPECT_FALSE(Controller().IsWin());
}

TEST_F(TurnTilesTest, ATurnOfNoLengthIsNamedAndTheTileTurnsInTheUsualTime) {
  Json scene = TileScene({{270}});
  // Reaches into TileScene's layout: first object, first child, third component, which is the
  // MG08RotationItem. Reordering the components there would change what this sets.
  scene["objects"][0]["children"][0]["components"][2]["fields"]["rotationDuration"] = -1;
  WriteScene("Tiles", scene);
  LoadLevel("Tiles");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                     "MG08RotationItem on Tiles/Minigame08/T0: rotationDuration"));
  Tile(0).gameObject().SetRotation(270);
  Tile(0).InitRotation = 270;
  Tap(0);
  // Half the usual time in, the tile must still be turning, which shows that the default length
  // replaced the -1.
  Wait(kTurn / 2);
  EXPECT_TRUE(Tile(0).IsTurning());
  Wait(kTurn / 2 + 0.1f);
  EXPECT_TRUE(Tile(0).IsDone());
}

TEST_F(TurnTilesTest, ALevelWithAMissingTileSaysSoAndIsNeverWon) {
  Json scene = TileScene({{270}});
  // The null entry stands beside the one real tile, hence "1 of 2" in the message.
  scene["objects"][0]["components"][0]["fields"]["rotationItems"].push_back(nullptr);
  WriteScene("Tiles", scene);
  LoadLevel("Tiles");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "1 of 2 tiles are missing"));
  Tile(0).gameObject().SetRotation(270);
  Tile(0).InitRotation = 270;
  Tap(0);
  Wait(kTurn + 0.1f);
  EXPECT_TRUE(Tile(0).IsDone());
  EXPECT_FALSE(Controller().won());
}

// GridBuilding does not derive from LevelFixture, whose Logged the other tests use, so this
// searches the log itself. The fragment may stand anywhere in an error line.
bool LoggedError(const std::string& fragment) {
  for (const auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos)
      return true;
  return false;
}

// Building the grid: a template tile and the sprites, in a world of its own.
class GridBuilding : public ::testing::Test {
 protected:
  GridBuilding() {
    engine::World& world = rt.world();
    world.SetActiveScene(world.CreateScene("Build"));
    controller = world.CreateObject("Minigame08").AddComponent<Minigame08>();
    engine::GameObject& t = world.CreateObject("Template");
    // Being inactive keeps the template out of FindObjectsOfType, so the tests below can expect
    // exactly nine tiles, or none after a refusal.
    t.SetActive(false);
    auto* tile = t.AddComponent<MG08RotationItem>();
    tile->spriteRenderer =
        engine::Ref<engine::SpriteRenderer>(t.AddComponent<engine::SpriteRenderer>());
    tile->boxCollider = engine::Ref<engine::BoxCollider2D>(t.AddComponent<engine::BoxCollider2D>());
    controller->itemPrb = engine::Ref<MG08RotationItem>(tile);
    controller->itemSize = 2;
    controller->spaceBtwTwoItem = 0.5f;
  }
  // Sprites "s0", "s1", ... (named only: nothing here draws them).
  void Sprites(int n) {
    // Replaces the earlier list, so Sprites(4) followed by Sprites(9) leaves nine.
    controller->sprites.clear();
    for (int k = 0; k < n; ++k)
      controller->sprites.push_back(engine::Sprite::Missing("s" + std::to_string(k)));
  }

  // Owns the world, and with it the controller that the pointer below refers to.
  engine::Runtime rt{engine::RuntimeOptions{}};
  Minigame08* controller = nullptr;
};

TEST_F(GridBuilding, ASquareGridIsCentredWithItsGapsAndSizedByTheTiles) {
  Sprites(9);
  ASSERT_TRUE(controller->GenegrateLevel());
  ASSERT_EQ(controller->rotationItems.size(), 9u);
  // Tiles run row by row from the top left, so 0, 4 and 8 are the first corner, the middle and the
  // last corner of a 3 x 3 grid.
  const auto at = [&](int k) {
    return controller->rotationItems[static_cast<std::size_t>(k)]->gameObject().position();
  };
  // Width 3 x 2 + 2 x 0.5 = 7: the corner tiles' centres at +-2.5.
  EXPECT_NEAR(at(0).x, -2.5f, 1e-4);
  EXPECT_NEAR(at(0).y, 2.5f, 1e-4);
  EXPECT_NEAR(at(4).x, 0, 1e-4);
  EXPECT_NEAR(at(4).y, 0, 1e-4);
  EXPECT_NEAR(at(8).x, 2.5f, 1e-4);
  EXPECT_NEAR(at(8).y, -2.5f, 1e-4);
  const MG08RotationItem& first = *controller->rotationItems[0];
  EXPECT_EQ(first.gameObject().name(), "Tile_1_1");
  EXPECT_EQ(first.spriteRenderer->size, (Vec2{2, 2}));
  EXPECT_EQ(first.boxCollider->size, (Vec2{2, 2}));
  // The template's references point at its own components; a built tile must refer to those of its
  // own object instead.
  EXPECT_EQ(first.spriteRenderer->gameObject().GetComponent<MG08RotationItem>(), &first)
      << "each tile draws and answers with its own renderer and collider";
}

TEST_F(GridBuilding, ASecondBuildReplacesTheTilesOfTheFirst) {
  Sprites(4);
  ASSERT_TRUE(controller->GenegrateLevel());
  Sprites(9);
  ASSERT_TRUE(controller->GenegrateLevel());
  // Tiles left over from the first build would make this 13.
  EXPECT_EQ(rt.world().FindObjectsOfType<MG08RotationItem>().size(), 9u);
}

struct CountCase {
  const char* name;
  int sprites;
  const char* message;
};

class NonSquareGrid : public GridBuilding, public ::testing::WithParamInterface<CountCase> {};

TEST_P(NonSquareGrid, IsRefusedNamingTheCountAndLeavesNoTiles) {
  Sprites(GetParam().sprites);
  EXPECT_FALSE(controller->GenegrateLevel());
  EXPECT_TRUE(controller->rotationItems.empty());
  EXPECT_TRUE(rt.world().FindObjectsOfType<MG08RotationItem>().empty());
  EXPECT_TRUE(LoggedError(GetParam().message));
  controller->CheckWin();
  EXPECT_FALSE(controller->won()) << "an empty grid is never won";
}

// The message names the squares on either side: 5 lies between 2 x 2 and 3 x 3, 10 between 3 x 3
// and 4 x 4. Zero is itself a square number, so it needs a refusal and a message of its own.
INSTANTIATE_TEST_SUITE_P(
    TurnTiles, NonSquareGrid,
    ::testing::Values(CountCase{"Five", 5, "5 sprites do not make a square grid (4 or 9 would)"},
                      CountCase{"Two", 2, "2 sprites do not make a square grid (1 or 4 would)"},
                      CountCase{"Ten", 10, "10 sprites do not make a square grid (9 or 16 would)"},
                      CountCase{"None", 0, "no sprites"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridBuilding, TilesTakeTheSpritesRowByRowAndReverseTurnsTheOrderAround) {
  Sprites(4);
  // Turned around before the build, because the tiles take their sprites while the grid is made.
  controller->Reverse();
  ASSERT_TRUE(controller->GenegrateLevel());
  std::vector<std::string> names;
  for (const auto& tile : controller->rotationItems)
    names.push_back(tile->spriteRenderer->sprite.name());
  EXPECT_EQ(names, (std::vector<std::string>{"s3", "s2", "s1", "s0"}));
}

}  // namespace
}  // namespace minigametest
