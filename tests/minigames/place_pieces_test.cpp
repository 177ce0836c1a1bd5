// The piece-placing puzzle played through the pointer: which releases snap a piece into its
// spot and which leave it, the glide back to the start at the piece's own depth, the answer
// asked at the release rather than remembered from the contacts, the tilt of the pick-up,
// the grab beside a piece, the hints, the checks made at start, and the win fired once.

#include "game/minigames/place_pieces/minigame07.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/place_pieces/object_selector.h"
#include "tests/minigames/level_fixture.h"

namespace minigametest {
namespace {

using piecewise::EventCallback;
using piecewise::EventHandler;
using piecewise::EventID;
using piecewise::MG07_DraggeableItem;
using piecewise::MG07_DropZone;
using piecewise::MG07_Stage;
using piecewise::Minigame07;
using piecewise::ObjectSelector;

constexpr float kSide = 2.0f;    // every test piece and spot is 2 x 2 units (200 pixels)
constexpr float kSnap = 0.6f;    // the snap radius of the test pieces

struct SpotPlan {
  int type = 0;
  Vec2 at;
  float rotation = 0;
};
struct PiecePlan {
  int type = 0;
  Vec2 at;
  float z = 0;
  float rot = 0;  // the pick-up tilt
  bool back = false;
};
struct StagePlan {
  std::vector<SpotPlan> spots;
  std::vector<PiecePlan> pieces;
};

Json Rect(float side, Vec2 at) {
  return {{"type", "RectTransform"},
          {"fields", {{"sizeDelta", {side * 100, side * 100}}, {"anchoredPosition", {at.x * 100, at.y * 100}}}}};
}

// Where an object lies, written in the canvas's pixels.
void Place(Json& o, Vec2 at, float z = 0, float rotation = 0) {
  o["position"] = {at.x * 100, at.y * 100, z};  // the canvas keeps depth unscaled
  o["rotation"] = rotation;
}

// A level laid out as the level tool lays it out: the canvas in reference pixels, scaled
// 0.01, so that object positions are written in pixels and read in world units.
Json PlaceScene(const std::vector<StagePlan>& stages, bool selector = false, Json listStage = nullptr) {
  Json stageObjects = Json::array();
  for (std::size_t s = 0; s < stages.size(); ++s) {
    Json children = Json::array();
    for (std::size_t k = 0; k < stages[s].spots.size(); ++k) {
      const SpotPlan& p = stages[s].spots[k];
      Json spot = {{"name", "Spot_" + std::to_string(s + 1) + "_" + std::to_string(k)},
                   {"tag", "DropZone"},
                   {"components",
                    {Rect(kSide, p.at),
                     {{"type", "Image"}, {"fields", {{"raycastTarget", false}}}},
                     {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {kSide * 100, kSide * 100}}}}},
                     {{"type", "MG07_DropZone"}, {"fields", {{"Type", p.type}}}}}}};
      Place(spot, p.at, 0, p.rotation);
      children.push_back(spot);
    }
    for (std::size_t k = 0; k < stages[s].pieces.size(); ++k) {
      const PiecePlan& p = stages[s].pieces[k];
      Json piece = {{"name", "Piece_" + std::to_string(s + 1) + "_" + std::to_string(k)},
                    {"components",
                     {Rect(kSide, p.at),
                      {{"type", "Image"}},
                      {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {kSide * 100, kSide * 100}}}}},
                      {{"type", "Rigidbody2D"}, {"fields", {{"bodyType", 1}}}},
                      {{"type", "MG07_DraggeableItem"},
                       {"fields", {{"Type", p.type}, {"DistanceCheck", kSnap}, {"rot", p.rot}, {"backToInitPos", p.back}}}}}}};
      Place(piece, p.at, p.z);
      children.push_back(piece);
    }
    stageObjects.push_back({{"name", "Stage_" + std::to_string(s + 1)},
                            {"components", {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {1080, 1920}}}}},
                                            {{"type", "MG07_Stage"}}}},
                            {"children", children}});
  }
  Json controller = {{"type", "Minigame07"}};
  if (!listStage.is_null()) controller["fields"] = {{"ListStage", listStage}};
  Json objects = {{{"name", "Minigame07"},
                   {"scale", {0.01, 0.01, 1}},
                   {"components",
                    {{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}},
                     {{"type", "RectTransform"}, {"fields", {{"sizeDelta", {1080, 1920}}}}},
                     controller}},
                   {"children", stageObjects}}};
  if (selector)
    objects.push_back({{"name", "ObjectSelector"},
                       {"position", {0, 0, -1}},
                       {"components",
                        {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {10.8, 15}}}}},
                         {{"type", "ObjectSelector"}, {"fields", {{"selectRange", 2.5}}}}}}});
  return {{"objects", objects}};
}

// Two spots on the board and their pieces on the tray below.
StagePlan TwoPieces() {
  return {{{0, {-2, 4}}, {1, {2, 4}}}, {{0, {-2, -4}}, {1, {2, -4}}}};
}

class PlacePiecesTest : public LevelFixture {
 protected:
  PlacePiecesTest() {
    EventHandler::RegisterEvent(EventID::m_win_game, EventCallback<>(this, 1, [this] { ++wins; }));
  }
  ~PlacePiecesTest() override {
    EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback<>(this, 1, [] {}));
  }

  void Play(const std::vector<StagePlan>& stages, bool selector = false, Json listStage = nullptr) {
    WriteScene("Place", PlaceScene(stages, selector, listStage));
    LoadLevel("Place");
    TakeSounds();
  }
  Minigame07& Controller() { return Get<Minigame07>("Minigame07"); }
  MG07_DraggeableItem& Piece(int stage, int k) {
    return Get<MG07_DraggeableItem>("Piece_" + std::to_string(stage) + "_" + std::to_string(k));
  }
  MG07_DropZone& Spot(int stage, int k) {
    return Get<MG07_DropZone>("Spot_" + std::to_string(stage) + "_" + std::to_string(k));
  }
  Vec2 At(MG07_DraggeableItem& p) { return p.gameObject().position().xy(); }
  Vec2 At(MG07_DropZone& s) { return s.gameObject().position().xy(); }

  // Presses at `from`, moves to `to` in held frames, holds still there a frame so that its
  // contacts register, and lets go.
  void DragHold(Vec2 from, Vec2 to, int steps = 8) {
    Press(from);
    for (int s = 1; s <= steps; ++s) Frame(from + (to - from) * (static_cast<float>(s) / steps), true);
    Frame(to, true);
    Release(to);
  }
  void DragOnto(MG07_DraggeableItem& piece, Vec2 to) {
    DragHold(At(piece), to);
  }

  int wins = 0;
};

TEST_F(PlacePiecesTest, APieceLetGoOnItsOwnSpotSnapsInStraightensAndStays) {
  StagePlan plan = TwoPieces();
  plan.spots[0].rotation = 12;
  Play({plan});
  MG07_DraggeableItem& piece = Piece(1, 0);
  DragOnto(piece, At(Spot(1, 0)) + Vec2{0.3f, -0.2f});
  MG07_DropZone& spot = Spot(1, 0);
  EXPECT_FALSE(piece.canDrag);
  EXPECT_TRUE(spot.isDone);
  EXPECT_FALSE(spot.gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(piece.gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(piece.gameObject().GetComponent<engine::Rigidbody2D>(), nullptr) << "its body is removed";
  EXPECT_NEAR(piece.gameObject().rotation(), 12, 1e-3) << "it takes the spot's angle at once";
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Move"));
  const std::vector<std::string> sounds = TakeSounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "papertouch");
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "papermovement"), sounds.end());
  const auto correct = std::find(sounds.begin(), sounds.end(), "correct");
  ASSERT_NE(correct, sounds.end());
  EXPECT_EQ(sounds.back(), "paperdown");
  Wait(0.4f);
  EXPECT_NEAR(At(piece).x, At(spot).x, 1e-4);
  EXPECT_NEAR(At(piece).y, At(spot).y, 1e-4);
  EXPECT_EQ(piece.collidedItem(), nullptr) << "forgotten once the snap ends";
  // Placed for good: a press on it moves nothing.
  DragHold(At(piece), {0, -2});
  EXPECT_NEAR(At(piece).x, At(spot).x, 1e-4);
  EXPECT_FALSE(Controller().won());
}

// Releases that leave the piece where it was let go.
struct StayCase {
  const char* name;
  int piece;       // of the stage below
  int spot;        // dropped near this spot, or -1 for open ground
  Vec2 off;        // from the spot (or the open point)
  bool takeFirst;  // another piece of the same Type is placed on that spot first
};

class PlacePiecesStays : public PlacePiecesTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(PlacePiecesStays, ThePieceStaysWhereItWasLetGo) {
  const StayCase& c = GetParam();
  // Two pieces of Type 0 share one spot; Type 1 has its own.
  Play({{{{0, {-2, 4}}, {1, {2, 4}}, {0, {-2, 0}}}, {{0, {-3, -5}}, {1, {3, -5}}, {0, {0, -5}}}}});
  if (c.takeFirst) {
    DragOnto(Piece(1, 2), At(Spot(1, c.spot)));
    ASSERT_FALSE(Piece(1, 2).canDrag);
  }
  Wait(0.4f);
  MG07_DraggeableItem& piece = Piece(1, c.piece);
  const Vec2 to = (c.spot < 0 ? Vec2{0, 0} : At(Spot(1, c.spot))) + c.off;
  DragOnto(piece, to);
  Wait(0.4f);
  EXPECT_TRUE(piece.canDrag);
  EXPECT_NEAR(At(piece).x, to.x, 1e-3);
  EXPECT_NEAR(At(piece).y, to.y, 1e-3);
  EXPECT_FALSE(Controller().won());
  EXPECT_EQ(wins, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, PlacePiecesStays,
    ::testing::Values(StayCase{"OnAnotherKindsSpot", 0, 1, {}, false},
                      StayCase{"OutsideEverySpot", 0, -1, {0, 2}, false},
                      StayCase{"ExactlyAtTheSnapRadius", 0, 0, {kSnap, 0}, false},
                      StayCase{"JustOutsideTheSnapRadius", 0, 0, {0, kSnap + 0.05f}, false},
                      StayCase{"OnASpotAlreadyTaken", 0, 0, {0.1f, 0}, true}),
    [](const ::testing::TestParamInfo<StayCase>& info) { return std::string(info.param.name); });

TEST_F(PlacePiecesTest, APieceDroppedBelowItsStartGlidesBackAtItsOwnDepth) {
  StagePlan plan = TwoPieces();
  plan.pieces[0] = {0, {-2, -3}, 0.5f, 0, true};
  Play({plan});
  MG07_DraggeableItem& piece = Piece(1, 0);
  EXPECT_NEAR(piece.ZAxis, 0.5f, 1e-5);
  DragOnto(piece, {-1, -6});
  EXPECT_NEAR(piece.gameObject().position().z, 0.5f, 1e-5) << "dragged at its own depth";
  Wait(0.4f);
  EXPECT_NEAR(At(piece).x, -2, 1e-4);
  EXPECT_NEAR(At(piece).y, -3, 1e-4);
  EXPECT_NEAR(piece.gameObject().position().z, 0.5f, 1e-5) << "back at its depth, not at 0";
  // Dropped above its start it stays.
  DragOnto(piece, {-1, -1});
  Wait(0.4f);
  EXPECT_NEAR(At(piece).y, -1, 1e-4);
}

TEST_F(PlacePiecesTest, TheReleaseAsksWhatThePieceLiesOverNotTheLastContact) {
  // Two spots of one Type side by side, a little apart. A hint fills the left one (a hinted
  // spot keeps its collider). The second piece is brought onto the free right spot, then
  // nudged towards the taken one until it touches it too: the taken spot is now the contact
  // it remembers, but it still lies on the free one, within the snap radius.
  Play({{{{0, {-1.3f, 3}}, {0, {0.8f, 3}}}, {{0, {-3, -5}}, {0, {3, -5}}}}});
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(0.6f);
  ASSERT_TRUE(Spot(1, 0).isDone);
  MG07_DraggeableItem& piece = Piece(1, 1);
  const Vec2 from = At(piece), onto = At(Spot(1, 1)), nudged = onto + Vec2{-0.5f, 0};
  Press(from);
  for (int s = 1; s <= 8; ++s) Frame(from + (onto - from) * (static_cast<float>(s) / 8), true);
  Frame(onto, true);
  ASSERT_EQ(piece.collidedItem(), &Spot(1, 1));
  Frame(nudged, true);
  Frame(nudged, true);
  ASSERT_EQ(piece.collidedItem(), &Spot(1, 0)) << "the taken spot, touched last";
  Release(nudged);
  EXPECT_FALSE(piece.canDrag) << "it lies on a free spot of its own: it snaps there";
  EXPECT_TRUE(Spot(1, 1).isDone);
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
}

TEST_F(PlacePiecesTest, APickedUpPieceLeansTheWayItsSpotDoesAndLifts) {
  StagePlan plan = TwoPieces();
  plan.pieces[0].rot = -20;
  Play({plan});
  MG07_DraggeableItem& piece = Piece(1, 0);
  Press(At(piece));
  Wait(0.2f);
  EXPECT_NEAR(piece.gameObject().rotation(), -20, 1e-3);
  EXPECT_NEAR(piece.gameObject().localScale().x, MG07_DraggeableItem::kLiftScale, 1e-4);
  // The centre jumps under the finger.
  Frame({1, -1}, true);
  EXPECT_NEAR(At(piece).x, 1, 1e-4);
  EXPECT_NEAR(At(piece).y, -1, 1e-4);
  Release({1, -1});
  Wait(0.2f);
  EXPECT_NEAR(piece.gameObject().localScale().x, 1, 1e-4) << "set down again";
}

TEST_F(PlacePiecesTest, PlacingTheLastPieceWinsOnceAtTheRelease) {
  Play({TwoPieces()});
  DragOnto(Piece(1, 0), At(Spot(1, 0)));
  EXPECT_FALSE(Controller().won());
  Wait(2);  // the first snap's sound has ended
  TakeSounds();
  DragOnto(Piece(1, 1), At(Spot(1, 1)));
  EXPECT_TRUE(Controller().won()) << "before the snap's glide ends";
  EXPECT_EQ(wins, 1);
  std::vector<std::string> sounds = TakeSounds();
  const auto correct = std::find(sounds.begin(), sounds.end(), "correct");
  const auto win = std::find(sounds.begin(), sounds.end(), "gamewin");
  const auto down = std::find(sounds.begin(), sounds.end(), "paperdown");
  ASSERT_NE(win, sounds.end());
  EXPECT_LT(correct, win);
  EXPECT_LT(win, down);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Win"));
  Wait(0.4f);
  Controller().CheckWin();
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(0.6f);
  EXPECT_EQ(wins, 1);
}

TEST_F(PlacePiecesTest, EachHintFliesTheFirstLoosePieceToItsSpotAndTheLastFlightWins) {
  Play({TwoPieces()});
  MG07_DraggeableItem& first = Piece(1, 0);
  MG07_DraggeableItem& second = Piece(1, 1);
  // The player holds the piece the hint chooses: it leaves the hand.
  Press(At(first));
  Frame({0, -2}, true);
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  EXPECT_FALSE(first.canDrag);
  EXPECT_TRUE(Spot(1, 0).isDone);
  EXPECT_TRUE(Spot(1, 0).gameObject().GetComponent<engine::BoxCollider2D>()->enabled())
      << "a hinted spot keeps its collider";
  EXPECT_FALSE(first.gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
  Frame({1, -3}, true);
  EXPECT_GT(At(first).y, -2 + 1e-3) << "it flies, it does not follow the finger";
  Release({1, -3});
  // A hint while a hint runs takes the next piece.
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  EXPECT_FALSE(second.canDrag);
  EXPECT_FALSE(Controller().won()) << "not before the flight ends";
  EXPECT_EQ(wins, 0);
  // The flown pieces take no press while they fly.
  const Vec2 flying = At(second);
  Press(flying);
  Frame(flying + Vec2{0, -1}, true);
  Release(flying + Vec2{0, -1});
  Wait(0.6f);
  EXPECT_NEAR(At(second).x, At(Spot(1, 1)).x, 1e-4);
  EXPECT_NEAR(At(second).y, At(Spot(1, 1)).y, 1e-4);
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "correct"), sounds.end()) << "a hint sounds no snap";
  EXPECT_EQ(Controller().hintCount(), 0) << "the two hints were reported with the win";
}

TEST_F(PlacePiecesTest, AHintOnABoardWithNothingLeftToPlaceMovesNothing) {
  // One piece, already placed by the player; a second stage has no pieces at all.
  Play({{{{0, {-2, 4}}}, {{0, {-2, -4}}}}, {{{0, {2, 4}}}, {}}});
  DragOnto(Piece(1, 0), At(Spot(1, 0)));
  ASSERT_TRUE(Controller().won());
  Wait(0.4f);
  const Vec2 at = At(Piece(1, 0));
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(0.6f);
  EXPECT_EQ(At(Piece(1, 0)), at);
  EXPECT_EQ(wins, 1);
}

TEST_F(PlacePiecesTest, SpotsOfTheSameTypeInAnotherStageBelongToItsOwnPieces) {
  Play({{{{0, {-2, 4}}}, {{0, {-2, -4}}}}, {{{0, {2, 4}}}, {{0, {2, -4}}}}});
  DragOnto(Piece(1, 0), At(Spot(2, 0)));
  Wait(0.4f);
  EXPECT_TRUE(Piece(1, 0).canDrag) << "the other stage's spot is not its own";
  EXPECT_FALSE(Spot(2, 0).isDone);
  DragOnto(Piece(2, 0), At(Spot(2, 0)));
  DragOnto(Piece(1, 0), At(Spot(1, 0)));
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
}

TEST_F(PlacePiecesTest, AStageLeftOutOfAnAuthoredListTakesNoPartInTheWin) {
  Play({{{{0, {-2, 4}}}, {{0, {-2, -4}}}}, {{{0, {2, 4}}}, {{0, {2, -4}}}}}, false,
       Json::array({{{"ref", "Minigame07/Stage_1"}}}));
  ASSERT_EQ(Controller().ListStage.size(), 1u);
  DragOnto(Piece(1, 0), At(Spot(1, 0)));
  EXPECT_TRUE(Controller().won());
  EXPECT_TRUE(Piece(2, 0).canDrag);
}

TEST_F(PlacePiecesTest, APieceWithNoSpotOfItsTypeIsNamedAtStartAndTheGameGoesOn) {
  StagePlan plan = TwoPieces();
  plan.pieces.push_back({7, {0, -6}});
  Play({plan});
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Piece_1_2 (Type 7) has no spot of its Type"));
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "Piece_1_0 (Type"));
  DragOnto(Piece(1, 2), {0, 4});
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(0.6f);
  EXPECT_FALSE(Piece(1, 0).canDrag);
  EXPECT_FALSE(Piece(1, 1).canDrag);
  EXPECT_TRUE(Piece(1, 2).canDrag) << "no hint can place it";
  EXPECT_FALSE(Controller().won());
}

TEST_F(PlacePiecesTest, ATouchBesideAPieceLiftsDragsAndReleasesTheNearestLooseOne) {
  // Within reach of the touch: piece 0 (nearest), piece 1, and piece 2 once it is placed on
  // its spot beside the tray, last of the three in the scene.
  Play({{{{0, {-2, 4}}, {1, {2, 4}}, {2, {0.5f, -2.2f}}},
         {{0, {-2, -4}}, {1, {1.5f, -4}}, {2, {3.5f, -6}}}}},
       true);
  ObjectSelector& selector = Get<ObjectSelector>("ObjectSelector");
  DragOnto(Piece(1, 2), At(Spot(1, 2)));
  ASSERT_FALSE(Piece(1, 2).canDrag);
  Wait(2);
  TakeSounds();
  const Vec2 touch{-0.6f, -4.0f};  // on none of them
  EXPECT_EQ(selector.NearestDraggable(touch), &Piece(1, 0));
  Press(touch);
  EXPECT_EQ(selector.selected(), &Piece(1, 0));
  EXPECT_TRUE(Piece(1, 0).held());
  std::vector<std::string> sounds = TakeSounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "papertouch") << "lifted as if pressed itself";
  const Vec2 target = At(Spot(1, 0));
  for (int s = 1; s <= 8; ++s) Frame(touch + (target - touch) * (static_cast<float>(s) / 8), true);
  Frame(target, true);
  EXPECT_NEAR(At(Piece(1, 0)).x, target.x, 1e-4) << "dragged under the finger";
  Release(target);
  EXPECT_FALSE(Piece(1, 0).canDrag) << "released as if let go itself: it snaps";
  EXPECT_TRUE(Spot(1, 0).isDone);
  EXPECT_EQ(selector.selected(), nullptr);
  EXPECT_FALSE(Controller().won());
  // The last loose piece, grabbed beside it, wins the level.
  Wait(0.4f);
  const Vec2 beside = At(Piece(1, 1)) + Vec2{-1.2f, 0};
  Press(beside);
  ASSERT_EQ(selector.selected(), &Piece(1, 1));
  Frame(At(Spot(1, 1)), true);
  Frame(At(Spot(1, 1)), true);
  Release(At(Spot(1, 1)));
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
}

TEST_F(PlacePiecesTest, ATouchFarFromEveryPieceGrabsNothing) {
  Play({TwoPieces()}, true);
  ObjectSelector& selector = Get<ObjectSelector>("ObjectSelector");
  // Exactly at the grab radius: the test is strictly less.
  EXPECT_EQ(selector.NearestDraggable(At(Piece(1, 0)) + Vec2{0, 2.5f}), nullptr);
  EXPECT_EQ(selector.NearestDraggable(At(Piece(1, 0)) + Vec2{0, 2.49f}), &Piece(1, 0));
  const Vec2 touch{0, 1};
  Press(touch);
  Frame({0, 2}, true);
  Release({0, 2});
  EXPECT_EQ(selector.selected(), nullptr);
  EXPECT_NEAR(At(Piece(1, 0)).x, -2, 1e-4);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(PlacePiecesTest, AFadedSpotShowsNothing) {
  Play({TwoPieces()});
  Spot(1, 0).Fade();
  EXPECT_EQ(Spot(1, 0).gameObject().GetComponent<engine::Image>()->color.a, 0);
}

}  // namespace
}  // namespace minigametest
