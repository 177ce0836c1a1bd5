// The piece-joining puzzle played through the pointer: which drops join and which do not,
// the join measured between where the holders belong, groups that travel together and can
// never be joined onto themselves, the drag that keeps the pressed point under the finger
// and the group inside the play area, the hint, and the win fired once.

#include "game/minigames/join_pieces/minigame06.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/core/play_area.h"
#include "tests/minigames/level_fixture.h"

namespace minigametest {
namespace {

using piecewise::EventCallback;
using piecewise::EventHandler;
using piecewise::EventID;
using piecewise::MG06_DraggeableItem;
using piecewise::MG06_Stage;
using piecewise::Minigame06;

constexpr float kSide = 2.0f;       // every test piece is 2 x 2 units
constexpr float kRadius = 0.5f;     // the join radius of the test pieces
constexpr float kMargin = 0.3f;     // how far a collider reaches past its piece

// A picture cut into `holders.size()` strips side by side, piece k at x = 2 (k - 1) from
// its picture's left strip; each holder scattered at the point given.
struct JoinStage {
  int type = 1;
  std::vector<Vec2> holders;
  int numberPiece = -1;  // below 0: the number of strips
};

Json Rect(float w, float h, Vec2 at = {}) {
  return {{"type", "RectTransform"},
          {"fields", {{"sizeDelta", {w, h}}, {"anchoredPosition", {at.x, at.y}}}}};
}

// Where piece k (from 1) of an n-strip picture sits relative to its holder's origin.
Vec2 StripOffset(int k, int n) {
  return {kSide * (static_cast<float>(k) - (static_cast<float>(n) + 1) / 2), 0};
}

Json JoinScene(const std::vector<JoinStage>& stages) {
  Json stageObjects = Json::array();
  for (std::size_t s = 0; s < stages.size(); ++s) {
    const JoinStage& stage = stages[s];
    const int n = static_cast<int>(stage.holders.size());
    Json holders = Json::array();
    for (int k = 1; k <= n; ++k) {
      const std::string name = "Piece_" + std::to_string(s + 1) + "_" + std::to_string(k);
      Json piece = {{"name", name},
                    {"tag", "DropZone"},
                    {"components",
                     {Rect(kSide, kSide, StripOffset(k, n)),
                      {{"type", "Image"}},
                      {{"type", "BoxCollider2D"},
                       {"fields", {{"isTrigger", true}, {"size", {kSide + 2 * kMargin, kSide + 2 * kMargin}}}}},
                      {{"type", "Rigidbody2D"}, {"fields", {{"bodyType", 1}}}},
                      {{"type", "MG06_DraggeableItem"},
                       {"fields", {{"Type", stage.type}, {"Index", k}, {"DistanceCheck", kRadius}}}}}}};
      holders.push_back({{"name", "Holder_" + std::to_string(s + 1) + "_" + std::to_string(k)},
                         {"components", {Rect(0, 0, stage.holders[static_cast<std::size_t>(k - 1)])}},
                         {"children", {piece}}});
    }
    stageObjects.push_back(
        {{"name", "Stage_" + std::to_string(s + 1)},
         {"components",
          {Rect(10.8f, 19.2f),
           {{"type", "MG06_Stage"}, {"fields", {{"NumberPiece", stage.numberPiece < 0 ? n : stage.numberPiece}}}}}},
         {"children", holders}});
  }
  return {{"objects",
           {{{"name", "Minigame06"},
             {"components",
              {{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}},
               Rect(10.8f, 19.2f),
               {{"type", "Minigame06"}, {"fields", {{"ClampMin", {-5, -7}}, {"ClampMax", {5, 7}}}}}}},
             {"children", stageObjects}}}}};
}

class JoinPiecesTest : public LevelFixture {
 protected:
  JoinPiecesTest() {
    EventHandler::RegisterEvent(EventID::m_win_game, EventCallback<>(this, 1, [this] { ++wins; }));
  }
  ~JoinPiecesTest() override {
    EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback<>(this, 1, [] {}));
  }

  void Play(const std::vector<JoinStage>& stages) {
    WriteScene("Join", JoinScene(stages));
    LoadLevel("Join");
    TakeSounds();
  }
  Minigame06& Controller() { return Get<Minigame06>("Minigame06"); }
  MG06_DraggeableItem& Piece(int stage, int k) {
    return Get<MG06_DraggeableItem>("Piece_" + std::to_string(stage) + "_" + std::to_string(k));
  }
  MG06_Stage& Stage(int s) { return Get<MG06_Stage>("Stage_" + std::to_string(s)); }
  Vec2 HolderAt(int stage, int k) { return Piece(stage, k).groupHolder()->position().xy(); }
  Vec2 PieceAt(int stage, int k) { return Piece(stage, k).gameObject().position().xy(); }

  // Presses at `from`, moves to `to` in held frames, holds still there a frame so that
  // its contacts register, and lets go.
  void DragHold(Vec2 from, Vec2 to, int steps = 8) {
    Press(from);
    for (int s = 1; s <= steps; ++s) Frame(from + (to - from) * (static_cast<float>(s) / steps), true);
    Frame(to, true);
    Release(to);
  }
  // Drags piece k of a stage (pressed at its middle) so that its group's holder moves by
  // `by`, then lets the glides end.
  void DragBy(int stage, int k, Vec2 by) {
    const Vec2 at = PieceAt(stage, k);
    DragHold(at, at + by);
    Wait(0.5f);
  }
  // Drags piece k so that its group's holder lands `off` from where holder `onto` is.
  void DragOnto(int stage, int k, int onto, Vec2 off = {}) {
    DragBy(stage, k, HolderAt(stage, onto) + off - HolderAt(stage, k));
  }

  int wins = 0;
};

TEST_F(JoinPiecesTest, ANeighbourLaidWhereItBelongsJoinsAndGlidesIntoPlace) {
  Play({{1, {{-2, 4}, {2, -3}, {1, 3}}}});
  // Pressed off its middle and dropped a little short: the holder glides the rest.
  const Vec2 press = PieceAt(1, 2) + Vec2{0.6f, -0.5f};
  const Vec2 by = HolderAt(1, 1) + Vec2{0.3f, -0.2f} - HolderAt(1, 2);
  DragHold(press, press + by);
  MG06_DraggeableItem& two = Piece(1, 2);
  EXPECT_EQ(two.holder()->parent(), Piece(1, 1).holder()) << "held by the holder it joined";
  EXPECT_FALSE(two.canDrag);
  EXPECT_EQ(Stage(1).NextPieceIndex, 2);
  Wait(0.5f);
  EXPECT_NEAR(two.holder()->localPosition().x, 0, 1e-4);
  EXPECT_NEAR(two.holder()->localPosition().y, 0, 1e-4);
  EXPECT_NEAR(PieceAt(1, 2).x - PieceAt(1, 1).x, kSide, 1e-4) << "side by side as in the picture";
  EXPECT_TRUE(TakeSounds().empty()) << "a join makes no sound";
  EXPECT_FALSE(Controller().won());
}

// Drops that must not join: each leaves the dragged holder where it was let go.
struct NoJoinCase {
  const char* name;
  int piece;  // dragged, of stage 1, or of stage 2 when above 10
  int onto;   // piece of stage 1
  Vec2 off;   // from where it belongs beside `onto`
};

class JoinPiecesNoJoin : public JoinPiecesTest, public ::testing::WithParamInterface<NoJoinCase> {};

TEST_P(JoinPiecesNoJoin, StaysWhereItWasDropped) {
  const NoJoinCase& c = GetParam();
  Play({{1, {{-2, 4}, {3, 4}, {-2, -4}}}, {2, {{4, -4}, {3, 0}}}});
  const int stage = c.piece > 10 ? 2 : 1;
  const int k = c.piece > 10 ? c.piece - 10 : c.piece;
  MG06_DraggeableItem& dragged = Piece(stage, k);
  // Where its holder would sit to lie beside piece `onto` as its neighbour in the picture.
  const Vec2 beside = HolderAt(1, c.onto) + StripOffset(c.onto, 3) + Vec2{kSide, 0} -
                      StripOffset(k, stage == 1 ? 3 : 2);
  const Vec2 target = (stage == 1 && std::abs(k - c.onto) == 1) ? HolderAt(1, c.onto) : beside;
  DragBy(stage, k, target + c.off - HolderAt(stage, k));
  EXPECT_EQ(dragged.holder()->parent(), &Stage(stage).gameObject()) << "not joined";
  EXPECT_TRUE(dragged.canDrag);
  EXPECT_NEAR(HolderAt(stage, k).x, target.x + c.off.x, 1e-3) << "stays where it was dropped";
  EXPECT_NEAR(HolderAt(stage, k).y, target.y + c.off.y, 1e-3);
  EXPECT_EQ(Stage(1).NextPieceIndex, 1);
  EXPECT_EQ(Stage(2).NextPieceIndex, 1);
  EXPECT_FALSE(Controller().won());
}

INSTANTIATE_TEST_SUITE_P(
    Drops, JoinPiecesNoJoin,
    ::testing::Values(NoJoinCase{"NumbersTwoApart", 3, 1, {}},
                      NoJoinCase{"NeighbourOfAnotherPicture", 12, 1, {}},
                      NoJoinCase{"JustOutsideTheJoinRadius", 2, 1, {0, 0.6f}},
                      NoJoinCase{"TouchingButFarFromItsPlace", 2, 1, {0, 1.2f}}),
    [](const ::testing::TestParamInfo<NoJoinCase>& info) { return std::string(info.param.name); });

TEST_F(JoinPiecesTest, TheJoinIsMeasuredBetweenTheHoldersNotThePieceCentres) {
  // Centres two units apart are perfectly aligned: the radius of half a unit still joins.
  Play({{1, {{-2, 4}, {2, -3}}}});
  DragOnto(1, 2, 1, {kRadius * 0.9f, 0});
  EXPECT_TRUE(Piece(1, 2).SameGroup(Piece(1, 1)));
  EXPECT_TRUE(Controller().won());
}

TEST_F(JoinPiecesTest, ADropExactlyAtTheJoinRadiusDoesNotJoinAndOneWithinDoes) {
  Play({{1, {{-2, 4}, {2, -3}}}});
  engine::GameObject& holder = *Piece(1, 2).groupHolder();
  holder.SetPosition({-2 + kRadius, 4, 0});
  Wait(0.05f);
  EXPECT_FALSE(Piece(1, 2).RebuildUI());
  holder.SetPosition({-2, 4 + kRadius / 2, 0});
  Wait(0.05f);
  EXPECT_TRUE(Piece(1, 2).RebuildUI());
  Controller().CheckWin();
  EXPECT_EQ(wins, 1);
}

TEST_F(JoinPiecesTest, AGroupIsNeverJoinedOntoItselfAndThePictureIsWholeOnlyWhenAllJoin) {
  Play({{1, {{-2, 4}, {2, -3}, {1, 3}}}});
  DragOnto(1, 2, 3);  // 2 joined onto 3
  ASSERT_TRUE(Piece(1, 2).SameGroup(Piece(1, 3)));
  const Vec2 before = HolderAt(1, 3);
  // Piece 3 dragged a little and let go, still touching piece 2 with numbers one apart.
  DragBy(1, 3, {0.2f, 0.1f});
  EXPECT_EQ(Stage(1).NextPieceIndex, 2) << "no second join of the same pair";
  EXPECT_EQ(Piece(1, 3).holder()->parent(), &Stage(1).gameObject());
  EXPECT_NEAR(HolderAt(1, 3).x, before.x + 0.2f, 1e-3) << "the group stays where it was let go";
  EXPECT_NEAR(HolderAt(1, 3).y, before.y + 0.1f, 1e-3);
  EXPECT_NEAR(PieceAt(1, 2).x, HolderAt(1, 3).x + StripOffset(2, 3).x, 1e-3) << "not at the origin";
  EXPECT_FALSE(Stage(1).isComplete());
  EXPECT_FALSE(Controller().won());
  // Piece 3 is fixed inside nothing: pressing piece 2 drags the whole group.
  DragOnto(1, 2, 1);
  EXPECT_TRUE(Stage(1).isComplete());
  EXPECT_EQ(wins, 1);
}

TEST_F(JoinPiecesTest, TheDragKeepsThePressedPointUnderTheFingerAndTheGroupInThePlayArea) {
  Play({{1, {{-2, 4}, {2, -3}}}});
  const Vec2 holder = HolderAt(1, 2);
  const Vec2 press = PieceAt(1, 2) + Vec2{0.7f, 0.6f};
  Press(press);
  for (int s = 1; s <= 6; ++s) Frame(press + Vec2{0.1f, -0.2f} * static_cast<float>(s), true);
  EXPECT_NEAR(HolderAt(1, 2).x, holder.x + 0.6f, 1e-3) << "moved with the finger, no jump";
  EXPECT_NEAR(HolderAt(1, 2).y, holder.y - 1.2f, 1e-3);
  // Far off the screen: the piece stops at the play area's edge and stays reachable.
  for (int s = 1; s <= 10; ++s) Frame(press + Vec2{3.0f, -4.0f} * static_cast<float>(s), true);
  Release(press + Vec2{30, -40});
  Wait(0.2f);
  const Vec2 at = PieceAt(1, 2);
  EXPECT_NEAR(at.x + kSide / 2, 5, 1e-3);
  // The level's own area reaches down to -7, under the bottom buttons: the play area's edge
  // holds the piece above them.
  EXPECT_NEAR(at.y - kSide / 2, piecewise::PlayArea::kBottom, 1e-3);
  DragOnto(1, 2, 1);
  EXPECT_TRUE(Controller().won()) << "the level can still be won";
}

TEST_F(JoinPiecesTest, AJoinedGroupTravelsTogether) {
  Play({{1, {{-2, 4}, {2, -3}, {1, 3}}}});
  DragOnto(1, 2, 1);
  const Vec2 one = PieceAt(1, 1), two = PieceAt(1, 2);
  DragBy(1, 2, {0.5f, -1.0f});  // pressing the joined piece moves its group
  EXPECT_NEAR(PieceAt(1, 1).x, one.x + 0.5f, 1e-3);
  EXPECT_NEAR(PieceAt(1, 1).y, one.y - 1.0f, 1e-3);
  EXPECT_NEAR(PieceAt(1, 2).x, two.x + 0.5f, 1e-3);
  EXPECT_NEAR(PieceAt(1, 2).y, two.y - 1.0f, 1e-3);
}

TEST_F(JoinPiecesTest, TheLastJoinWinsOnceAtTheReleaseAndTheGlideStillEnds) {
  Play({{1, {{-2, 4}, {2, -3}}}, {2, {{2, 3}, {-2, -3}}}});
  DragOnto(1, 2, 1);
  EXPECT_FALSE(Controller().won()) << "the other picture is not whole";
  DragOnto(2, 2, 1, {0.3f, 0});
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Win"));
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "Win"));
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "gamewin"), sounds.end());
  Wait(0.5f);
  EXPECT_NEAR(Piece(2, 2).holder()->localPosition().x, 0, 1e-4) << "the glide finished";
  // After the win presses move nothing and nothing wins again.
  const Vec2 before = HolderAt(1, 1);
  DragBy(1, 1, {1, 1});
  EXPECT_EQ(HolderAt(1, 1), before);
  Controller().CheckWin();
  EXPECT_EQ(wins, 1);
}

TEST_F(JoinPiecesTest, AStageOfOnePieceIsWholeFromTheStart) {
  Play({{1, {{0, 0}}}});
  EXPECT_TRUE(Stage(1).isComplete());
  EXPECT_FALSE(Controller().won()) << "nothing is won before a release";
  DragBy(1, 1, {0.5f, 0});
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
}

TEST_F(JoinPiecesTest, EachHintJoinsTheLowestPairNotYetJoinedUntilTheLevelIsWon) {
  Play({{1, {{-2, 4}, {2, -3}, {2, 4}}}, {2, {{2, 1}, {-3, -3}}}});
  DragOnto(1, 3, 2);  // the player joined 3 onto 2 already
  ASSERT_TRUE(Piece(1, 3).SameGroup(Piece(1, 2)));
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  EXPECT_TRUE(Piece(1, 1).SameGroup(Piece(1, 2))) << "1 and 2, the lowest pair left";
  // The moved pieces take no input while the hint moves them.
  const Vec2 root = HolderAt(1, 1);
  DragHold(PieceAt(1, 2), PieceAt(1, 2) + Vec2{1, 1}, 3);
  EXPECT_EQ(HolderAt(1, 1), root);
  Wait(0.5f);
  EXPECT_TRUE(Stage(1).isComplete());
  EXPECT_NEAR(PieceAt(1, 2).x - PieceAt(1, 1).x, kSide, 1e-3);
  EXPECT_FALSE(Controller().won());
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(0.5f);
  EXPECT_TRUE(Stage(2).isComplete());
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Controller().hintCount(), 0) << "reported with the win";
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  EXPECT_EQ(wins, 1) << "a hint after the win changes nothing";
}

TEST_F(JoinPiecesTest, AHintKeepsTheJoinedPictureInsideThePlayArea) {
  // Piece 1 at the right edge: piece 2 beside it would stick out of the play area.
  Play({{1, {{4.0f + kSide / 2, 4}, {-3, -3}}}});
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(0.5f);
  EXPECT_TRUE(Controller().won());
  EXPECT_LE(PieceAt(1, 2).x + kSide / 2, 5 + 1e-3);
}

TEST_F(JoinPiecesTest, APieceOutsideAStageOrWithoutAColliderIsReportedAndTheGameGoesOn) {
  Json scene = JoinScene({{1, {{-2, 4}, {2, -3}}}});
  scene["objects"].push_back({{"name", "Stray"},
                              {"tag", "DropZone"},
                              {"components",
                               {Rect(kSide, kSide, {0, -6}), {{"type", "Image"}}, {{"type", "MG06_DraggeableItem"}}}}});
  WriteScene("Join", scene);
  LoadLevel("Join");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Stray: not inside a stage"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Stray: has no 2D collider"));
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "must be numbered 1 to n"));
  DragHold({0, -6}, {1, -5});
  Wait(0.3f);
  DragOnto(1, 2, 1);
  EXPECT_TRUE(Controller().won());
}

TEST_F(JoinPiecesTest, PiecesNumberedWithAGapAreReported) {
  Json scene = JoinScene({{1, {{-2, 4}, {2, -3}}}});
  Json& piece = scene["objects"][0]["children"][0]["children"][1]["children"][0];
  for (Json& c : piece["components"])
    if (c["type"] == "MG06_DraggeableItem") c["fields"]["Index"] = 3;
  WriteScene("Join", scene);
  LoadLevel("Join");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "has Index 3 where 2 was due"));
  EventHandler::ExecuteEvent(EventID::m_on_hint);  // nothing to join: no crash, no win
  Wait(0.5f);
  EXPECT_FALSE(Controller().won());
}

}  // namespace
}  // namespace minigametest
