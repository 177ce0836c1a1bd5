// The torn-paper puzzle played through the pointer: the snap radius, the drag area, the
// depth of a dragged piece, the pick-up tilt, placed pieces picked up again, hints in list
// order, the lift and settle with their sounds, the win, and the tutorial overlay.

#include "game/minigames/torn_paper/minigame01.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/torn_paper/drageable_object_01.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "tests/minigames/level_fixture.h"

namespace minigametest {
namespace {

using piecewise::DrageableObject_01;
using piecewise::Minigame01;
using Sounds = std::vector<std::string>;

// Each test builds a level as plain data, has it written out and loaded as a real scene, then
// plays it by pointer frames and timed waits. Pieces and controller are looked up by object name
// on each call, so nothing has to be carried over from one load to the next.
class TornPaperTest : public LevelFixture {
 protected:
  void Play(const PaperLevel& level) {
    WriteScene("Paper", PaperLevelScene(level));
    LoadLevel("Paper");
    // Drops whatever sounded while loading, so that the exact sound lists compared later hold only
    // what the test itself caused.
    TakeSounds();
  }
  DrageableObject_01& Piece(const std::string& name) { return Get<DrageableObject_01>(name); }
  Minigame01& Controller() { return Get<Minigame01>("Minigame01"); }
  // Goes through the global event rather than a call on the controller, so the controller's
  // subscription is exercised too.
  void Hint() { piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint); }
};

// Compares depth as well as x and y. The tolerance absorbs the float error that glides and grip
// offsets leave behind.
void ExpectAt(const engine::GameObject& o, Vec3 expected, const std::string& what) {
  const Vec3 at = o.position();
  EXPECT_NEAR(at.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(at.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(at.z, expected.z, 1e-4) << what;
}

TEST_F(TornPaperTest, ReleaseSnapsOnlyStrictlyInsideTheRadius) {
  struct Case {
    const char* what;
    Vec3 offset;  // where the piece lies, from its right place
    bool snaps;
  };
  // The radius is 2 in every case. An offset of (0, 1.5, 1.5) is about 2.12 long and stays loose,
  // though 1.5 in the plane alone would snap; (1, 1, 1) is about 1.73 long and snaps.
  const std::vector<Case> cases{
      {"exactly the radius to the right", {2, 0, 0}, false},
      {"exactly the radius below", {0, -2, 0}, false},
      {"just inside the radius", {1.99f, 0, 0}, true},
      {"depth counts towards the distance", {0, 1.5f, 1.5f}, false},
      {"inside on all three axes", {1, 1, 1}, true},
      {"on its place", {0, 0, 0}, true},
  };
  PaperLevel level;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Two rows of three, 3 apart in x and 6 in y, so each tap has its own piece: i = 4 lies at (0,
    // -3). Taking z from the offset puts every right place at depth 0.
    const Vec3 at{-3.0f + 3.0f * static_cast<float>(i % 3), i < 3 ? 3.0f : -3.0f,
                  cases[i].offset.z};
    level.pieces.push_back({"P" + std::to_string(i), at, 0, at - cases[i].offset, 15, 2});
  }
  Play(level);

  // A tap: pressed and released where it lies, so the release measures the scattered pose.
  for (const PiecePlan& p : level.pieces) {
    // The pointer must not move between press and release. A drag would bring the piece to depth
    // 0, and the case with offset (0, 1.5, 1.5) would then measure 1.5 and snap.
    Press(p.at.xy());
    Release(p.at.xy());
  }
  Wait(0.4f);

  int snapped = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const PiecePlan& p = level.pieces[i];
    DrageableObject_01& piece = Piece(p.name);
    EXPECT_EQ(piece.isDone, cases[i].snaps) << cases[i].what;
    if (cases[i].snaps) {
      ++snapped;
      ExpectAt(piece.gameObject(), p.home, cases[i].what);
      EXPECT_FLOAT_EQ(piece.gameObject().rotation(), 15) << cases[i].what;
    } else {
      ExpectAt(piece.gameObject(), p.at, cases[i].what);  // left where it was, tilted
    }
  }
  // The glides end in the same frame, and one sound never overlaps itself.
  EXPECT_EQ(snapped, 3);
  const Sounds sounds = TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "correct"), 1);
  // Three of the six pieces are still loose.
  EXPECT_FALSE(Controller().won());
}

TEST_F(TornPaperTest, ADraggedPieceLiesAtDepthZeroAndStopsAtTheEdgesOfTheDragArea) {
  PaperLevel level;
  level.bottom = {-3, -4};
  level.top = {3, 5};
  // The right place is about 7 units from the final release at (2, 2), far beyond the radius of 1,
  // so no snap disturbs the last check.
  level.pieces.push_back({"P", {0, 0, 0.5f}, 0, {-2.5f, -3.5f, 0}, 0, 1});
  Play(level);
  engine::GameObject& piece = Object("P");

  Press({0.2f, 0.1f});  // held 0.2 right of and 0.1 above the piece's centre
  EXPECT_NEAR(piece.position().z, 0.5f, 1e-6) << "a press alone does not move the piece";
  // Expected is the pointer less the grip (0.2, 0.1), then limited to the drag area. Pointer (9,
  // 0.1) gives (8.8, 0) and so (3, 0); limiting the pointer first would give 2.8 instead of 3.
  struct Step {
    Vec2 pointer;
    Vec2 expected;
  };
  const std::vector<Step> steps{
      {{1.2f, 1.1f}, {1, 1}}, {{9, 0.1f}, {3, 0}},       {{-9, 0.1f}, {-3, 0}},
      {{0.2f, 12}, {0, 5}},   {{0.2f, -12}, {0, -4}},    {{9, 12}, {3, 5}},
      {{-9, -12}, {-3, -4}},  {{3.1f, 5.1f}, {2.9f, 5}},  // one axis back inside
      {{2.2f, 2.1f}, {2, 2}},                             // following the pointer again
  };
  for (const Step& s : steps) {
    // The button stays down through the whole list, so all steps share one grip and a stop at an
    // edge must not change it.
    Frame(s.pointer, true);
    ExpectAt(piece, {s.expected, 0},
             "pointer at " + std::to_string(s.pointer.x) + ", " + std::to_string(s.pointer.y));
  }
  Release({2.2f, 2.1f});
  ExpectAt(piece, {2, 2, 0}, "released");
}

TEST_F(TornPaperTest, APickedUpPieceTiltsToAWholeAngleWithinTenDegreesEitherWay) {
  // A fixed seed keeps the run repeatable. With 150 even draws from 21 angles, roughly one seed in
  // seventy would miss some angle, so a change to the seed or to the order of random draws can
  // fail the last checks.
  engine::Random::Seed(20240611);
  PaperLevel level;
  level.pieces.push_back({"P", {0, 0, 0}, 0, {3, 8, 0}, 0, 1});
  Play(level);
  engine::GameObject& piece = Object("P");

  std::set<float> angles;
  for (int i = 0; i < 150; ++i) {
    Press({0, 0});
    // The tilt takes time; read before its end, the angle could be a fraction.
    Wait(DrageableObject_01::kTiltSeconds + 0.05f);
    Release({0, 0});
    const float angle = piece.rotation();
    ASSERT_EQ(angle, std::round(angle)) << "press " << i;
    // The bounds hold through all 150 presses, so a new tilt replaces the last one and does not
    // add to it.
    ASSERT_GE(angle, -10) << "press " << i;
    ASSERT_LE(angle, 10) << "press " << i;
    angles.insert(angle);
  }
  // Both ends of the range come up: the tilt leans either way equally far.
  EXPECT_EQ(*angles.begin(), -10);
  EXPECT_EQ(*angles.rbegin(), 10);
  // Whole angles from -10 to 10, zero included, make 21.
  EXPECT_EQ(angles.size(), 21u);
}

TEST_F(TornPaperTest, APlacedPieceCanBePickedUpAgainAndThenTheLevelWaitsForIt) {
  PaperLevel level;
  level.pieces = {{"A", {-2, 3, 0}, 8, {-2, -3, 0}, 0, 1}, {"B", {2, 3, 0}, -5, {2, -3, 0}, 0, 1}};
  Play(level);
  DrageableObject_01& a = Piece("A");

  // Let go 0.2 above the right place, inside the radius of 1.
  Drag({-2, 3}, {-2, -2.8f});
  Wait(0.4f);
  ASSERT_TRUE(a.isDone);
  ExpectAt(a.gameObject(), {-2, -3, 0}, "A placed");

  Press({-2, -3});
  EXPECT_FALSE(a.isDone) << "picking up a placed piece makes it loose";
  // Carries A up from y = -3 to y = 1, four units from its place, so the release leaves it loose.
  for (int i = 1; i <= 4; ++i) Frame({-2, -3.0f + i}, true);
  Release({-2, 1});
  Drag({2, 3}, {2, -3});
  Wait(0.4f);
  EXPECT_TRUE(Piece("B").isDone);
  // B is the last piece to land, so a controller that still counted A's earlier snap would declare
  // the win here.
  EXPECT_FALSE(Controller().won()) << "A lies away from its place";

  Drag({-2, 1}, {-2, -3});
  Wait(0.4f);
  EXPECT_TRUE(Controller().won());
}

TEST_F(TornPaperTest, HintsPlacePiecesInListOrderSkippingThosePlacedAlready) {
  PaperLevel level;
  level.pieces = {{"A", {-3, 4, 0}, 0, {-3, -4, 0}, 0, 1},
                  {"B", {0, 4, 0}, 0, {0, -4, 0}, 0, 1},
                  {"C", {3, 4, 0}, 0, {3, -4, 0}, 0, 1}};
  // Differs from the order of the pieces, so a hint that followed scene order would pick B first
  // and fail.
  level.hintOrder = {"C", "A", "B"};
  Play(level);

  Drag({-3, 4}, {-3, -4});  // A by hand
  Wait(0.4f);
  Hint();
  // The piece counts as placed as soon as the hint is given, before its glide has ended.
  EXPECT_TRUE(Piece("C").isDone);
  EXPECT_FALSE(Piece("B").isDone);
  Wait(0.4f);
  ExpectAt(Object("C"), {3, -4, 0}, "C glided home");

  Hint();  // A is skipped
  EXPECT_TRUE(Piece("B").isDone);
  Wait(0.4f);
  ASSERT_TRUE(Controller().won());
  EXPECT_EQ(AnalyticsEvents().back(), "use_hint_chap_level_0_2");

  Hint();  // the level is won: nothing moves and the hint is not counted
  EXPECT_EQ(Controller().hintCount(), 0);
  // Leaves time for a glide wrongly started by the extra hint to show.
  Wait(0.4f);
  for (const char* name : {"A", "B", "C"}) EXPECT_TRUE(Piece(name).isDone) << name;
}

// The player's own snap, not a hint's: a piece a hint moves takes no input (move_rules_test).
TEST_F(TornPaperTest, APieceCaughtWhileGlidingHomeStaysInTheHand) {
  PaperLevel level;
  // B stays loose throughout, so A's snap cannot win the level.
  level.pieces = {{"A", {0, 4, 0}, 0, {0, -4, 0}, 0, 1}, {"B", {3, 4, 0}, 0, {3, -4, 0}, 0, 1}};
  Play(level);

  // The release is about 0.85 from the right place, within the radius of 1.
  Drag({0, 4}, {0.6f, -3.4f});  // let go within the snap radius: it glides home
  Wait(0.1f);
  // Pressing at the piece's own centre makes the grip zero, so the piece's expected position
  // equals the pointer's.
  const Vec2 caught = Object("A").position().xy();
  Press(caught);
  EXPECT_FALSE(Piece("A").isDone);
  Frame(caught + Vec2{1, 1}, true);
  // Longer than a glide takes: one still running would pull A home and play its sound in this
  // time.
  Wait(0.4f);
  ExpectAt(Object("A"), {caught + Vec2{1, 1}, 0}, "A follows the pointer, not the glide");
  const Sounds sounds = TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "correct"), 0);
  Release(caught + Vec2{1, 1});
  // A was caught between (0.6, -3.4) and (0, -4), so one unit more on both axes is at least 1.41
  // from its place.
  EXPECT_FALSE(Piece("A").isDone);
}

TEST_F(TornPaperTest, APieceLiftsAndSoundsWhileHeldThenSettlesAndTheSolvedPictureComesOnTop) {
  PaperLevel level;
  level.pieces = {{"P", {0, 3, 0}, 0, {0, -3, 0}, 0, 1}};
  level.highlight = true;
  Play(level);
  engine::GameObject& piece = Object("P");
  auto& renderer = Get<engine::SpriteRenderer>("P");
  auto& shadow = Get<engine::SpriteRenderer>("Shadow");
  // Read before the press, because lifting the piece raises it.
  const int order = renderer.sortingOrder;

  Press({0, 3});
  EXPECT_EQ(TakeSounds(), Sounds{"papertouch"});
  EXPECT_EQ(Get<engine::Animator>("P").currentTrigger(), "Drag");
  Wait(0.2f);
  EXPECT_NEAR(piece.localScale().x, 1.06f, 1e-5);
  EXPECT_NEAR(shadow.color.a, 0.35f, 1e-5);
  EXPECT_GT(renderer.sortingOrder, order) << "the held piece passes over the others";
  EXPECT_EQ(shadow.sortingOrder, renderer.sortingOrder);

  for (int i = 1; i <= 6; ++i) Frame({0, 3.0f - i}, true);
  EXPECT_EQ(TakeSounds(), Sounds{"papermovement"}) << "one sound, not restarted every frame";
  Release({0, -3});
  EXPECT_EQ(TakeSounds(), Sounds{"paperdown"});
  Wait(0.4f);
  // The order matters: the piece lands first, then the win follows.
  EXPECT_EQ(TakeSounds(), (Sounds{"correct", "gamewin"}));
  // The snap killed the piece's own tweens, not its settle.
  EXPECT_FLOAT_EQ(piece.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(shadow.color.a, 0.0f);
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(renderer.sortingOrder, Minigame01::kSolvedSortingOrder);
  EXPECT_EQ(Get<engine::SpriteRenderer>("Frame").sortingOrder, Minigame01::kSolvedSortingOrder);

  // Every collider is off: a press reaches no piece.
  Drag({0, -3}, {0, 2});
  Wait(0.4f);
  EXPECT_EQ(TakeSounds(), Sounds{});
  ExpectAt(piece, {0, -3, 0}, "after the win");
  EXPECT_TRUE(Piece("P").isDone);
}

// With a count of 3, presses one to three are counted and leave the overlay up; the fourth removes
// it.
TEST_F(TornPaperTest, TheTutorialOverlayGoesAtThePressAfterItsCount) {
  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    PaperLevel level;
    level.pieces = {{"P", {0, 3, 0}, 0, {0, -3, 0}, 0, 1}};
    level.tutorialTouches = count;
    Play(level);
    // A Ref turns false once its object is gone, whereas a plain reference could not be tested
    // after that.
    engine::Ref<engine::GameObject> overlay = Object("Tutorial").ref();
    for (int press = 1; press <= count; ++press) {
      Press({-4, -8});  // on nothing: the overlay counts every press
      Wait(0.1f);
      Release({-4, -8});
      ASSERT_TRUE(overlay) << "gone after press " << press;
      EXPECT_EQ(overlay->GetComponent<piecewise::Minigame01_Tutorial>()->touchCount, press);
    }
    Press({0, 3});
    EXPECT_FALSE(overlay);
    // The press that closes the overlay still reads as held for the rest of the game.
    EXPECT_TRUE(engine::Input::GetMouseButton());
    Release({0, 3});
  }
}

TEST_F(TornPaperTest, FlawedLevelDataIsReportedAndTheLevelStillPlays) {
  PaperLevel level;
  // Crossed corners across x: every dragged piece sticks to x = 3.
  level.pieces = {{"P", {3, 3, 0}, 0, {3, -3, 0}, 0, 1}};
  level.bottom = {3, -6};
  level.top = {-3, 6};
  Json scene = PaperLevelScene(level);
  for (Json& o : scene["objects"])
    if (o["name"] == "Minigame01") o["components"][0]["fields"]["ListTarget"].push_back(nullptr);
  // A piece in the level without an animator reference.
  for (Json& o : scene["objects"])
    if (o["name"] == "P") o["components"][3]["fields"]["animTouch"] = nullptr;
  WriteScene("Paper", scene);
  LoadLevel("Paper");

  // P is entry 0, so the null pushed behind it is reported as entry 1.
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Minigame01 on Paper/Minigame01: ListTarget/1"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Minigame01 on Paper/Minigame01: the drag area"));
  // The pointer ends at x = 0, three units from the right place, but the piece is held at x = 3
  // and lands exactly on it. The drag also runs without an animator.
  Drag({3, 3}, {0, -3});
  Wait(0.4f);
  ExpectAt(Object("P"), {3, -3, 0}, "held at the edge, then snapped");
  EXPECT_TRUE(Controller().won()) << "the empty entry does not block the win";
}

TEST_F(TornPaperTest, APieceWithoutAControllerIsReportedAndStillMoves) {
  PaperLevel level;
  level.pieces = {{"P", {0, 3, 0}, 0, {0, -3, 0}, 0, 1}};
  Json scene = PaperLevelScene(level);
  auto& objects = scene["objects"];
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [](const Json& o) { return o["name"] == "Minigame01"; }),
                objects.end());
  WriteScene("Loose", scene);
  LoadLevel("Loose");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "DrageableObject_01 on Loose/P: no Minigame01"));

  // Beyond the 5 units that the controller's default corners allow.
  Drag({0, 3}, {0, 8.5f});  // no drag area to stop it
  ExpectAt(Object("P"), {0, 8.5f, 0}, "dragged");
  Drag({0, 8.5f}, {0, -3});
  Wait(0.4f);
  // Snapping home is the piece's own work and needs no controller.
  EXPECT_TRUE(Piece("P").isDone);
}

}  // namespace
}  // namespace minigametest
