// The turn-upright puzzle played through the pointer: the upright window at release, the
// lag of a held part and its cap, complete parts pressed again, a release while a part is
// still settling, hints in list order, the win fired once, the how-to hand going at the
// first turn, and the authored data the game warns about at start.

#include "game/minigames/turn_upright/minigame05.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/tween/tween.h"
#include "game/core/event_callback.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/turn_upright/mg05_rotate_item.h"
#include "game/minigames/turn_upright/mg05_tutorial.h"
#include "tests/minigames/level_fixture.h"
#include "tests/param_name.h"

namespace minigametest {
namespace {

using piecewise::EventCallback;
using piecewise::EventHandler;
using piecewise::EventID;
using piecewise::MG05_RotateItem;
using piecewise::Minigame05;

struct PartPlan {
  std::string name;
  Vec2 at;
  float rotation = 90;
  float fric = 10;
};

// The level as the level tool lays it out: the controller, then the parts with a 2 x 2
// collider each (and a how-to hand when asked).
Json UprightScene(const std::vector<PartPlan>& parts, bool tutorial = false) {
  Json objects = Json::array();
  objects.push_back({{"name", "Minigame05"}, {"components", {{{"type", "Minigame05"}}}}});
  for (const PartPlan& p : parts)
    objects.push_back({{"name", p.name},
                       {"position", {p.at.x, p.at.y, 0}},
                       {"rotation", p.rotation},
                       {"components",
                        {{{"type", "BoxCollider2D"}, {"fields", {{"size", {2, 2}}}}},
                         {{"type", "MG05_RotateItem"}, {"fields", {{"fric", p.fric}}}}}}});
  if (tutorial)
    objects.push_back({{"name", "Tutorial"},
                       {"components", {{{"type", "MG05_Tutorial"}}, {{"type", "RectTransform"}}}},
                       {"children",
                        {{{"name", "Hand"}, {"components", {{{"type", "RectTransform"}}}}}}}});
  return {{"objects", objects}};
}

class TurnUprightTest : public LevelFixture {
 protected:
  TurnUprightTest() {
    EventHandler::RegisterEvent(EventID::m_win_game, EventCallback<>(this, 1, [this] { ++wins; }));
  }
  ~TurnUprightTest() override {
    EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback<>(this, 1, [] {}));
  }
  void Play(const std::vector<PartPlan>& parts, bool tutorial = false) {
    WriteScene("Upright", UprightScene(parts, tutorial));
    LoadLevel("Upright");
    TakeSounds();
  }
  MG05_RotateItem& Part(const std::string& name) { return Get<MG05_RotateItem>(name); }
  Minigame05& Controller() { return Get<Minigame05>("Minigame05"); }
  static void Hint() { EventHandler::ExecuteEvent(EventID::m_on_hint); }
  // A press and a release a frame apart, to the right of the part's centre.
  void Tap(const std::string& name) {
    const Vec2 at = Object(name).position().xy() + Vec2{0.5f, 0};
    Press(at);
    Release(at);
  }
  float Angle(const std::string& name) { return Part(name).UprightOffset(); }
  static int Count(const std::vector<std::string>& sounds, const std::string& clip) {
    int n = 0;
    for (const auto& s : sounds) n += s == clip ? 1 : 0;
    return n;
  }
  int wins = 0;
};

struct ReleaseCase {
  std::string name;
  float rotation;
  bool completes;
};

class ReleaseWindowTest : public TurnUprightTest,
                          public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseWindowTest, APartLetGoStrictlyWithinThirtyDegreesTurnsUpright) {
  const ReleaseCase& c = GetParam();
  Play({{"Part", {0, 0}, c.rotation}, {"Other", {0, 4}, 120}});
  Tap("Part");
  EXPECT_EQ(Part("Part").isComplete, c.completes);
  Wait(0.7f);
  if (c.completes)
    EXPECT_NEAR(Angle("Part"), 0, 1e-3);
  else
    EXPECT_NEAR(Angle("Part"), engine::NormalizeAngle180(c.rotation), 1e-3) << "it keeps its turn";
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, ReleaseWindowTest,
    ::testing::Values(ReleaseCase{"TwentyNineAnticlockwise", 29, true},
                      ReleaseCase{"TwentyNineClockwise", -29, true},
                      ReleaseCase{"ThreeHundredThirtyOneIsTwentyNineClockwise", 331, true},
                      ReleaseCase{"ThirtyAnticlockwise", 30, false},
                      ReleaseCase{"ThirtyClockwise", -30, false},
                      ReleaseCase{"ThreeHundredThirty", 330, false},
                      ReleaseCase{"HalfATurn", 180, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(TurnUprightTest, AHeldPartFollowsThePointerRoundItsCentreWithALag) {
  Play({{"Part", {0, 0}, 90, 6}});
  // Pressed to the right (pointer at 0 degrees), the part at 90: the offset is 90.
  Press({0.8f, 0});
  EXPECT_NEAR(Part("Part").angleOffset, 90, 1e-3);
  // The pointer goes a quarter round anticlockwise; the target is 180.
  Frame({0, 0.8f}, true);
  const float once = engine::NormalizeAngle360(Part("Part").gameObject().rotation());
  EXPECT_GT(once, 90.5f) << "it turns towards the pointer";
  EXPECT_LT(once, 120.0f) << "but lags behind it (1/60 s x 6 of the way)";
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_GE(Count(sounds, "papermovement"), 1);
  Wait(2);
  EXPECT_NEAR(std::fabs(Angle("Part")), 180, 0.5f) << "held still, it catches up";
  Release({0, 0.8f});
  EXPECT_FALSE(Part("Part").isComplete);
}

TEST_F(TurnUprightTest, WhenFrameTimeTimesFricPassesOneThePartJumpsToThePointer) {
  Play({{"Part", {0, 0}, 90, 1000}});
  Press({0.8f, 0});
  Frame({-0.8f, 0}, true);  // pointer at 180: target 270, i.e. -90
  EXPECT_NEAR(Angle("Part"), -90, 1e-3);
}

TEST_F(TurnUprightTest, TurningTheShortWayAcrossHalfATurn) {
  struct Case {
    float from, to, t, expected;
  };
  for (const Case& c : std::vector<Case>{{350, 10, 0.5f, 0},
                                         {10, 350, 0.5f, 0},
                                         {170, -170, 0.5f, -180},
                                         {40, 40, 0.3f, 40},
                                         {0, 90, 0, 0},
                                         {0, 90, 1, 90},
                                         {0, 90, 7, 90},
                                         {0, 90, -2, 0}}) {
    const float got = MG05_RotateItem::BlendRotation(c.from, c.to, c.t);
    EXPECT_NEAR(engine::DeltaAngle(got, c.expected), 0, 1e-3)
        << c.from << " to " << c.to << " by " << c.t << " gave " << got;
  }
  // Halfway between two quarter turns by quaternion blend lands on the middle angle.
  EXPECT_NEAR(MG05_RotateItem::BlendRotation(0, 90, 0.5f), 45, 1e-3);
}

TEST_F(TurnUprightTest, DraggingACompletePartDoesNotTurnIt) {
  Play({{"Part", {0, 0}, 10, 1000}, {"Other", {0, 4}, 120}});
  Tap("Part");
  Wait(0.7f);
  ASSERT_TRUE(Part("Part").isComplete);
  Press({0, 0.8f});
  EXPECT_NEAR(Part("Part").angleOffset, -90, 1e-3) << "the press reached the part";
  Frame({-0.8f, 0}, true);
  Frame({0, -0.8f}, true);
  EXPECT_NEAR(Angle("Part"), 0, 1e-3);
  Release({0, -0.8f});
}

TEST_F(TurnUprightTest, ACompletePartPressedAgainSettlesAgainAndTheLevelIsNotWonTwice) {
  Play({{"A", {0, 0}, 20}, {"B", {0, 4}, 120}});
  Tap("A");
  Wait(0.7f);
  ASSERT_TRUE(Part("A").isComplete);
  EXPECT_EQ(Count(TakeSounds(), "correct"), 1);
  Tap("A");  // upright already: a half-second turn from where it is, and CORRECT again
  Wait(0.7f);
  EXPECT_NEAR(Angle("A"), 0, 1e-3);
  EXPECT_EQ(Count(TakeSounds(), "correct"), 1);
  EXPECT_EQ(wins, 0) << "B is still turned";
  Hint();
  Wait(0.7f);
  ASSERT_EQ(wins, 1);
  // Once won no collider takes a press; the part's own handlers settling it again win nothing.
  Part("A").OnPointerDown();
  Part("A").OnPointerUp();
  Wait(0.7f);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(Controller().isWin);
}

TEST_F(TurnUprightTest, AReleaseWhileThePartSettlesStopsTheFirstTurn) {
  Play({{"Part", {0, 0}, 25}, {"Other", {0, 4}, 120}});
  Tap("Part");
  const engine::Tween first = Part("Part").uprightTurn();
  ASSERT_TRUE(first.IsActive());
  Wait(0.2f);
  Tap("Part");  // still settling: a second release within the window
  // Only the second turn is left; the first would carry on beside it and settle twice.
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(Part("Part").uprightTurn().IsActive());
  EXPECT_FALSE(Part("Part").uprightTurn() == first);
}

TEST_F(TurnUprightTest, AHeldPartLiftsAndSettlesFlatWhenLetGo) {
  Play({{"Part", {0, 0}, 120}, {"Other", {0, 4}, 120}});
  Press({0.5f, 0});
  Wait(0.3f);
  EXPECT_NEAR(Object("Part").localScale().x, MG05_RotateItem::kLiftScale, 1e-4);
  Release({0.5f, 0});
  Wait(0.3f);
  EXPECT_NEAR(Object("Part").localScale().x, 1, 1e-4);
  // Let go near upright, or turned upright by a hint just after a release, it settles flat
  // too, although the turn upright stops every earlier tween of the part.
  Object("Part").SetRotation(10);
  Press({0.5f, 0});
  Wait(0.3f);
  Release({0.5f, 0});
  Wait(0.7f);
  EXPECT_NEAR(Object("Part").localScale().x, 1, 1e-4);
  EXPECT_TRUE(Part("Part").isComplete);
  Press({0, 4.5f});
  Wait(0.3f);
  Release({0, 4.5f});
  Hint();  // the settle has only just begun
  Wait(0.7f);
  EXPECT_NEAR(Object("Other").localScale().x, 1, 1e-4);
  EXPECT_TRUE(Part("Other").isComplete);
}

TEST_F(TurnUprightTest, ASecondReleaseWhileSettlingSettlesOnceAndSaysCorrectOnce) {
  Play({{"Part", {0, 0}, 25}, {"Other", {0, 4}, 120}});
  Tap("Part");
  Wait(0.2f);
  Tap("Part");
  Wait(1.0f);
  EXPECT_NEAR(Angle("Part"), 0, 1e-3);
  EXPECT_EQ(Count(TakeSounds(), "correct"), 1);
}

TEST_F(TurnUprightTest, HintsTurnTheFirstUnfinishedPartsInListOrderAndWinOnce) {
  Play({{"A", {-3, 0}, 100}, {"B", {0, 0}, -120}, {"C", {3, 0}, 170}});
  Tap("B");  // far from upright: stays
  Frame({0, 0}, false);
  Hint();
  EXPECT_TRUE(Part("A").isComplete);
  EXPECT_FALSE(Part("B").isComplete);
  Wait(0.7f);
  Hint();
  EXPECT_TRUE(Part("B").isComplete);
  Wait(0.7f);
  Hint();
  Wait(0.7f);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(Controller().won());
  for (const char* p : {"A", "B", "C"}) EXPECT_NEAR(Angle(p), 0, 1e-3) << p;
  // Every part complete and the level won: a hint moves nothing and is not counted.
  Hint();
  Wait(0.7f);
  EXPECT_EQ(Controller().hintCount(), 0);
  EXPECT_EQ(wins, 1);
}

TEST_F(TurnUprightTest, APartAHintIsTurningTakesNoInputUntilItIsUpright) {
  Play({{"A", {0, 0}, 100, 1000}, {"B", {0, 4}, 120}});
  Hint();
  Wait(0.3f);
  ASSERT_TRUE(Controller().IsHintMoving(Object("A")));
  // Pressed and let go near upright while the hint turns it: a release of the player's
  // would start the turn afresh and the part would settle late.
  Press({0, 0.8f});
  Release({0, 0.8f});
  Wait(0.2f);
  EXPECT_NEAR(Angle("A"), 0, 1e-3) << "the hint's turn was neither stopped nor restarted";
  EXPECT_EQ(Count(TakeSounds(), "correct"), 1);
}

TEST_F(TurnUprightTest, TheLevelIsWonOnlyWhenEveryPartHasSettled) {
  Play({{"A", {-3, 0}, 20}, {"B", {3, 0}, -15}});
  Tap("A");
  Wait(0.7f);
  EXPECT_EQ(wins, 0);
  Tap("B");
  Wait(0.2f);
  EXPECT_EQ(wins, 0) << "complete, but still settling";
  Wait(0.5f);
  EXPECT_EQ(wins, 1);
}

TEST_F(TurnUprightTest, TheHowToHandGoesAtTheFirstTurnOfAPart) {
  Play({{"A", {0, 0}, 100}, {"B", {0, 4}, 120}}, true);
  Wait(0.5f);
  ASSERT_NE(rt.world().FindObjectOfType<piecewise::MG05_Tutorial>(), nullptr);
  Press({0.8f, 0});
  ASSERT_NE(rt.world().FindObjectOfType<piecewise::MG05_Tutorial>(), nullptr)
      << "a press alone has not shown the move";
  Frame({0.8f, 0.6f}, true);
  Release({0.8f, 0.6f});
  Frame({0.8f, 0.6f}, false);
  EXPECT_EQ(rt.world().FindObjectOfType<piecewise::MG05_Tutorial>(), nullptr);
}

TEST(TurnUprightTutorial, TheHowToHandCirclesItsCentre) {
  piecewise::MG05_Tutorial hand;
  hand.centre = {100, 200};
  hand.radius = 50;
  for (float a : {0.0f, 90.0f, 200.0f})
    EXPECT_NEAR(Vec2::Distance(hand.HandAt(a), hand.centre), 50, 1e-3) << a;
  EXPECT_NEAR(hand.HandAt(90).y, 250, 1e-3);
}

struct AuthoredCase {
  std::string name;
  PartPlan part;
  std::string warning;  // empty: none
};

class AuthoredPartTest : public TurnUprightTest,
                         public ::testing::WithParamInterface<AuthoredCase> {};

TEST_P(AuthoredPartTest, TheGameWarnsAtStartNamingThePart) {
  const AuthoredCase& c = GetParam();
  Play({c.part, {"Fine", {0, 4}, 120}});
  if (c.warning.empty()) {
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, "MG05_RotateItem"));
  } else {
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "MG05_RotateItem on "));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.part.name + ": " + c.warning));
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, "Fine: "));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, AuthoredPartTest,
    ::testing::Values(
        AuthoredCase{"FricZeroNeverTurns", {"Stuck", {0, 0}, 120, 0}, "fric is 0"},
        AuthoredCase{"NegativeFricNeverTurns", {"Backwards", {0, 0}, 120, -3}, "fric is -3"},
        AuthoredCase{"WithinThirtyDegreesIsOneTap", {"Easy", {0, 0}, 12, 10}, "it starts 12"},
        AuthoredCase{"JustInsideClockwise", {"Near", {0, 0}, -29.5f, 10}, "it starts -29.5"},
        AuthoredCase{"ThirtyIsFine", {"Thirty", {0, 0}, 30, 10}, ""},
        AuthoredCase{"FarAndLivelyIsFine", {"Good", {0, 0}, -150, 12}, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace minigametest
