// The slide puzzle played through the pointer: pieces move only sideways; a piece let go
// over a target zone and strictly closer than checkRange to its place snaps there; the
// release asks what the piece lies over now, not what it touched last; hints glide the
// first loose piece home; the level is won once, when the last piece snaps.

#include "game/minigames/slide_into_place/minigame02_2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/slide_into_place/mg02_draggeable2.h"
#include "tests/minigames/level_fixture.h"

namespace minigametest {
namespace {

using piecewise::MG02_Draggeable2;
using piecewise::Minigame02_2;

// Pieces are 2 x 1 world units with a collider of 2 x 0.5; zones' triggers 1.2 x 0.5.
struct SlidePiece {
  std::string name;
  Vec2 at;         // where it starts
  float homeX = 0;  // rightPos.x; rightPos.y is at.y
  float checkRange = 0.5f;
  float width = 2;
};

struct SlideLevel {
  std::vector<SlidePiece> pieces;
  std::vector<Vec2> zones;  // target-zone centres
  float zoneWidth = 1.2f;
  bool controllerRef = true;  // the pieces name their controller
};

Json RectAt(Vec2 size, Vec2 at) {
  return {{"type", "RectTransform"},
          {"fields", {{"sizeDelta", {size.x, size.y}}, {"anchoredPosition", {at.x, at.y}}}}};
}

Json SlideScene(const SlideLevel& level) {
  Json children = Json::array();
  for (std::size_t k = 0; k < level.zones.size(); ++k)
    children.push_back(
        {{"name", "HoldZone_" + std::to_string(k + 1)},
         {"components",
          {RectAt({2, 1}, level.zones[k]),
           {{"type", "BoxCollider2D"},
            {"fields", {{"isTrigger", true}, {"size", {level.zoneWidth, 0.5}}}}}}}});
  for (const SlidePiece& p : level.pieces) {
    Json fields = {{"rightPos", {p.homeX, p.at.y}}, {"checkRange", p.checkRange}};
    if (level.controllerRef) fields["minigame02"] = {{"ref", "Minigame02_2"}};
    children.push_back({{"name", p.name},
                        {"components",
                         {RectAt({p.width, 1}, p.at),
                          {{"type", "Image"}},
                          {{"type", "BoxCollider2D"}, {"fields", {{"size", {p.width, 0.5}}}}},
                          {{"type", "Rigidbody2D"}, {"fields", {{"bodyType", 1}}}},
                          {{"type", "MG02_Draggeable2"}, {"fields", fields}}}}});
  }
  return {{"objects",
           {{{"name", "Minigame02_2"},
             {"components",
              {{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}},
               RectAt({10.8f, 19.2f}, {0, 0}),
               {{"type", "Minigame02_2"}}}},
             {"children", children}}}}};
}

class SlideTest : public LevelFixture {
 protected:
  void Play(const SlideLevel& level) {
    WriteScene("Slide", SlideScene(level));
    LoadLevel("Slide");
    Wait(0.1f);
    TakeSounds();
  }
  Minigame02_2& Controller() { return Get<Minigame02_2>("Minigame02_2"); }
  MG02_Draggeable2& Piece(const std::string& name) { return Get<MG02_Draggeable2>(name); }
  // Presses at `from`, moves through the points holding still a few frames at each, lets go
  // at the last one, and waits for any glide to end.
  void Slide(std::vector<Vec2> points) {
    Press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Vec2 a = points[i - 1], b = points[i];
      for (int s = 1; s <= 6; ++s) Frame(a + (b - a) * (s / 6.0f), true);
      for (int s = 0; s < 3; ++s) Frame(b, true);
    }
    Release(points.back());
    Wait(0.4f);
  }
  int Wins() const {
    const auto events = AnalyticsEvents();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind(piecewise::Minigame::kHintsUsedEventPrefix, 0) == 0;
    }));
  }
};

// One piece whose place is x = 0, a zone over it, and a second piece that keeps the level
// from being won.
SlideLevel OnePieceOverItsZone(Vec2 start = {2, 0}) {
  return {{{"P1", start, 0}, {"Other", {3, 3}, 0}}, {{0, 0}, {0, 3}}};
}

TEST_F(SlideTest, APieceFollowsThePointerSidewaysOnly) {
  Play(OnePieceOverItsZone({3, 0}));
  Press({3.5f, 0});
  for (int s = 1; s <= 6; ++s) Frame({3.5f + 0.2f * s, 0.3f * s}, true);
  const Vec3 held = Object("P1").position();
  EXPECT_NEAR(held.x, 4.2f, 1e-3) << "the grip on the piece is kept";
  EXPECT_NEAR(held.y, 0, 1e-6) << "y stays";
  Release({4.7f, 1.8f});
  Wait(0.3f);
  EXPECT_NEAR(Object("P1").position().x, 4.2f, 1e-3) << "far from its place: it stays";
  EXPECT_FALSE(Piece("P1").isDone);
}

TEST_F(SlideTest, ReleaseSnapsOnlyOverAZoneAndStrictlyInsideTheRange) {
  struct Case {
    const char* what;
    SlideLevel level;
    float dropAt;  // x of the piece at the release
    bool snaps;
  };
  const std::vector<Case> cases{
      {"over its zone and near", OnePieceOverItsZone(), 0.3f, true},
      {"over its zone, off by a little less than the range", OnePieceOverItsZone(), -0.45f, true},
      {"over its zone but too far", OnePieceOverItsZone(), 0.8f, false},
      {"exactly right but outside every zone", {{{"P1", {2, 0}, 0}, {"Other", {3, 3}, 0}}, {{0, 3}}}, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(c.level);
    Slide({{2, 0}, {c.dropAt, 0}});
    EXPECT_EQ(Piece("P1").isDone, c.snaps);
    EXPECT_NEAR(Object("P1").position().x, c.snaps ? 0.0f : c.dropAt, 1e-3);
    EXPECT_FALSE(Controller().won());
  }
}

TEST_F(SlideTest, APieceExactlyCheckRangeFromItsPlaceStaysLoose) {
  Play(OnePieceOverItsZone({0.5f, 0}));  // 0.5 is exact in binary: the distance is the range
  Piece("P1").CheckRightPos();
  Wait(0.3f);
  EXPECT_FALSE(Piece("P1").isDone);
  EXPECT_NEAR(Object("P1").position().x, 0.5f, 1e-6);
  Object("P1").SetPosition({0.4999f, 0, 0});
  Piece("P1").CheckRightPos();
  EXPECT_TRUE(Piece("P1").isDone);
}

// Two zones overlap: the piece enters the first, then the second, then leaves the first.
// The exit forgets the contact it still has with the second; the release asks anew.
TEST_F(SlideTest, LeavingOneOfTwoZonesStillDropsOnTheOtherItLiesOver) {
  SlideLevel level{{{"P1", {-1.6f, 0}, 0, 0.5f, 1}, {"Other", {3, 3}, 0}}, {{-1.2f, 0}, {0, 0}, {0, 3}}, 1.0f};
  Play(level);
  Press({-1.6f, 0});
  for (Vec2 at : {Vec2{-1.2f, 0}, Vec2{-0.5f, 0}, Vec2{0.2f, 0}})
    for (int s = 0; s < 4; ++s) Frame(at, true);
  ASSERT_NEAR(Object("P1").position().x, 0.2f, 1e-3);
  EXPECT_FALSE(Piece("P1").col) << "the exit from the first zone cleared the contact remembered";
  Release({0.2f, 0});
  Wait(0.3f);
  EXPECT_TRUE(Piece("P1").isDone) << "it lies over its own zone at the release";
  EXPECT_NEAR(Object("P1").position().x, 0, 1e-3);
}

TEST_F(SlideTest, ASnappedPieceGlidesHomeDropsItsBodyAndTakesNoMoreDrags) {
  Play(OnePieceOverItsZone());
  Slide({{2, 0}, {0.2f, 0}});
  ASSERT_TRUE(Piece("P1").isDone);
  EXPECT_EQ(Object("P1").GetComponent<engine::Rigidbody2D>(), nullptr);
  Slide({{0, 0}, {2, 0}});
  EXPECT_NEAR(Object("P1").position().x, 0, 1e-3) << "done for good";
}

TEST_F(SlideTest, TheLastSnapWinsOnceAtOnceWithoutWaitingForItsGlide) {
  Play({{{"P1", {2, 0}, 0}, {"P2", {-2, 3}, 0}}, {{0, 0}, {0, 3}}});
  Slide({{2, 0}, {0.2f, 0}});
  EXPECT_FALSE(Controller().won());
  Press({-2, 3});
  for (int s = 1; s <= 6; ++s) Frame({-2 + 1.9f * s / 6, 3}, true);
  Frame({-0.1f, 3}, true);
  Release({-0.1f, 3});
  EXPECT_TRUE(Controller().won()) << "won at the snap";
  EXPECT_NE(Object("P2").position().x, 0) << "the glide is still under way";
  Wait(0.4f);
  Controller().CheckWin();
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"gamewin"})
      << "the win jingle, and no sound of the slide itself";
}

TEST_F(SlideTest, AStageOfOnePieceIsWonByItsOneSnap) {
  Play({{{"P1", {2, 0}, 0}}, {{0, 0}}});
  EXPECT_FALSE(Controller().won()) << "nothing is won before a move";
  Slide({{2, 0}, {0.1f, 0}});
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(Wins(), 1);
}

TEST_F(SlideTest, EachHintGlidesTheFirstLoosePieceHomeAndIsCounted) {
  Play({{{"P1", {2, 0}, 0}, {"P2", {-2, 3}, 0}, {"P3", {1, -3}, 0}}, {{0, 0}, {0, 3}, {0, -3}}});
  Slide({{-2, 3}, {-0.1f, 3}});  // the player places P2
  ASSERT_TRUE(Piece("P2").isDone);
  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
  EXPECT_TRUE(Piece("P1").isDone);
  EXPECT_FALSE(Piece("P3").isDone);
  // A press on the piece the hint carries changes nothing.
  Frame({2, 0}, true);
  Frame({2.5f, 0}, true);
  Release({2.5f, 0});
  Wait(0.4f);
  EXPECT_NEAR(Object("P1").position().x, 0, 1e-3);
  EXPECT_EQ(Controller().hintCount(), 1);
  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
  Wait(0.4f);
  EXPECT_TRUE(Controller().won());
  EXPECT_NEAR(Object("P3").position().x, 0, 1e-3);
  EXPECT_EQ(Controller().hintCount(), 0) << "reported with the win";
  const auto events = AnalyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "use_hint_chap_level_0_2"), 1);
  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);  // after the win
  Wait(0.3f);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(SlideTest, BadPiecesAreNamedInTheLogAndTheLevelGoesOn) {
  SlideLevel level{{{"NoRange", {2, 0}, 0, 0}, {"P2", {2, 3}, 0}}, {{0, 0}, {0, 3}}};
  level.controllerRef = false;
  Play(level);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "MG02_Draggeable2 on Slide/Minigame02_2/NoRange"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "checkRange 0"));
  Slide({{2, 0}, {0, 0}});
  EXPECT_FALSE(Piece("NoRange").isDone) << "no distance is below a range of 0";
  // Without a reference the piece finds the level's controller.
  EXPECT_EQ(Piece("P2").minigame02.get(), &Controller());
  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
  Wait(0.4f);
  EXPECT_TRUE(Controller().won()) << "hints still place it";
}

}  // namespace
}  // namespace minigametest
