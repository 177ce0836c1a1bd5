// The sliding-strip puzzle played through the pointer: the snap distance, a tap before any
// drag, long drags that wrap the strip by whole tiles, the nearest copy, a scaled frame,
// covers whose data cannot work, hints (two in a row, hints after the win), the sounds, and
// the win, once.

#include "game/minigames/slide_strip/minigame03.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/slide_strip/cover_dragable.h"
#include "tests/minigames/level_fixture.h"
#include "tests/minigames/slide_strip_level.h"

namespace minigametest {
namespace {

using piecewise::CoverDragable;
using piecewise::Minigame03;
using Sounds = std::vector<std::string>;

class SlideStripTest : public LevelFixture {
 protected:
  void Play(const std::vector<StripPlan>& strips, bool tutorial = false) {
    WriteScene("Strips", StripLevelScene(strips, tutorial));
    LoadLevel("Strips");
    TakeSounds();
  }
  CoverDragable& Cover(const std::string& name) { return Get<CoverDragable>(name); }
  engine::GameObject& Strip(const std::string& name) { return *Object(name).FindChild("Strip"); }
  Minigame03& Controller() { return Get<Minigame03>("Minigame03"); }
  void Hint() { piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint); }
  int Wins() const {
    const auto events = AnalyticsEvents();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind("use_hint_chap_level_", 0) == 0;
    }));
  }
  // The distance from the nearest tile centre of the strip to x.
  static float Phase(CoverDragable& c, float x) {
    float best = 1e9f;
    for (int k = 0; k < c.count; ++k)
      if (std::abs(c.TileCentre(k) - x) < std::abs(best)) best = c.TileCentre(k) - x;
    return best;
  }
  // Slides the strip by `travel` world units: one press on the window's middle, the finger
  // travelling six times as far (off the screen if need be), and a release.
  void Slide(Vec2 frame, float travel) {
    const float finger = travel * CoverDragable::kDragDivisor;
    const int steps = std::max(12, static_cast<int>(std::abs(finger) / 0.4f));
    Drag(frame, {frame.x + finger, frame.y}, steps);
  }
};

TEST_F(SlideStripTest, AReleaseSnapsOnlyStrictlyInsideTheDistance) {
  struct Case {
    const char* what;
    float start;  // the authored tile's centre, from the right x
    bool snaps;
  };
  const std::vector<Case> cases{
      {"exactly the distance to the right", 0.5f, false},
      {"exactly the distance to the left", -0.5f, false},
      {"just inside", 0.49f, true},
      {"just inside on the left", -0.49f, true},
      {"far off", 1.5f, false},
  };
  std::vector<StripPlan> plans;
  for (std::size_t i = 0; i < cases.size(); ++i)
    plans.push_back({"C" + std::to_string(i), {0, 6.0f - 2.0f * static_cast<float>(i)}, cases[i].start});
  Play(plans);
  // A tap: pressed and let go where it lies, so the release tests the authored place.
  for (const StripPlan& p : plans) {
    Press(p.frame);
    Release(p.frame);
  }
  Wait(1.0f);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    CoverDragable& c = Cover(plans[i].name);
    EXPECT_EQ(c.IsDone(), cases[i].snaps) << cases[i].what;
    const float phase = Phase(c, 0);
    if (cases[i].snaps)
      EXPECT_NEAR(phase, 0, 1e-4) << cases[i].what << ": the tile is centred on the right x";
    else
      EXPECT_NEAR(std::abs(phase), std::abs(cases[i].start), 1e-4) << cases[i].what << ": not moved";
  }
}

TEST_F(SlideStripTest, ATapBeforeAnyDragReadsTheStripNotAnOldMarker) {
  // The marker was left where a solved strip's left edge would be; the strip itself lies
  // well off its place, 1.5 from the right x.
  StripPlan plan{"A", {0, 0}, 1.5f};
  plan.marker = -2;
  Play({plan});
  Press({0, 0});
  Release({0, 0});
  Wait(1.0f);
  CoverDragable& c = Cover("A");
  EXPECT_FALSE(c.IsDone()) << "a stale marker would have matched the right x";
  EXPECT_NEAR(std::abs(Phase(c, 0)), 1.5f, 1e-4) << "the strip did not glide";
  EXPECT_EQ(TakeSounds(), (Sounds{"papertouch", "paperdown"}));
  EXPECT_NEAR(c.min->position().x, c.StripLeft(), 1e-4) << "the marker follows the strip";
}

TEST_F(SlideStripTest, LongDragsWrapByWholeTilesAndNeverGrowTheStrip) {
  struct Case {
    const char* what;
    const char* cover;
    float y;
    float travel;  // of the strip, world units; each ends well off any right place
  };
  const std::vector<Case> cases{{"far right", "R", 2, 37.3f}, {"far left", "L", -2, -42.3f}};
  Play({{"R", {0, 2}, 1.5f}, {"L", {0, -2}, 1.5f}});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CoverDragable& c = Cover(k.cover);
    const float width = Strip(k.cover).GetComponent<engine::SpriteRenderer>()->size.x;
    const int tiles = c.count;
    const float phase0 = Phase(c, 0);
    Slide({0, k.y}, k.travel);
    EXPECT_FALSE(c.IsDone());
    EXPECT_EQ(c.count, tiles);
    EXPECT_FLOAT_EQ(Strip(k.cover).GetComponent<engine::SpriteRenderer>()->size.x, width);
    const float x = Strip(k.cover).position().x;
    EXPECT_GE(x, c.minPosX);
    EXPECT_LE(x, c.maxPosX);
    // The picture in the window moved as far as the finger's sixth, modulo one tile.
    const float expected = std::remainder(phase0 + k.travel, c.coverNormalSize);
    EXPECT_NEAR(std::remainder(Phase(c, 0) - expected, c.coverNormalSize), 0, 0.02f);
    // The window is still covered on both sides.
    EXPECT_LE(c.StripLeft(), -2.0f);
    EXPECT_GE(c.StripLeft() + c.StripWidth(), 2.0f);
  }
}

TEST_F(SlideStripTest, TheNearestCopyGlidesInWhicheverRepetitionItIs) {
  Play({{"A", {0, 0}, 1.2f, 4, 0.5f}});
  CoverDragable& c = Cover("A");
  // Almost a whole tile of travel: the matching copy is now the tile to the left.
  Slide({0, 0}, 4.0f - 1.2f + 0.3f);
  EXPECT_TRUE(c.IsDone());
  Wait(1.0f);
  EXPECT_NEAR(Phase(c, 0), 0, 1e-4);
  EXPECT_TRUE(Controller().won());
}

TEST_F(SlideStripTest, AScaledFrameKeepsItsTilesAndSnapInWorldUnits) {
  StripPlan plan{"A", {1, 0}, 1.0f, 4, 0.3f};
  plan.scale = 0.5f;  // tiles 2 units wide in the world, the authored tile 0.5 off
  Play({plan});
  CoverDragable& c = Cover("A");
  EXPECT_FLOAT_EQ(c.coverNormalSize, 2.0f);
  EXPECT_NEAR(std::abs(Phase(c, 1)), 0.5f, 1e-4);
  const float toGo = -Phase(c, 1) + 0.2f;  // stop 0.2 short: inside 0.3
  Slide({1, 0}, toGo);
  EXPECT_TRUE(c.IsDone());
  Wait(1.0f);
  EXPECT_NEAR(Phase(c, 1), 0, 1e-4);
  EXPECT_GE(c.StripLeft(), -100.0f);
  EXPECT_LE(c.StripLeft(), 1 - 1.0f) << "the window (2 wide) stays covered";
}

TEST_F(SlideStripTest, ACoverThatCannotWorkSaysSoAndTheLevelGoesOn) {
  StripPlan flat{"Flat", {0, 3}, 1.0f};
  flat.scale = 0;
  StripPlan none{"NoStrip", {0, 0}, 1.0f};
  none.noStrip = true;
  Play({flat, none, {"Good", {0, -3}, 1.5f}});
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "CoverDragable on Strips/Flat"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "CoverDragable on Strips/NoStrip: cover is not"));
  Press({0, 0});
  Release({0, 0});
  Hint();
  Wait(2.2f);
  EXPECT_TRUE(Cover("Good").IsDone()) << "the hint goes to the cover that works";
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(Wins(), 1);
}

TEST_F(SlideStripTest, TwoQuickHintsGlideTwoDifferentCoversAndAGlidingCoverTakesNoFinger) {
  Play({{"A", {0, 3}, 1.5f}, {"B", {0, 0}, -1.0f}, {"C", {0, -3}, 1.7f}});
  Hint();
  Wait(0.2f);
  Hint();
  Wait(0.2f);
  // A drag on the first cover while its hint carries it changes nothing.
  const float before = Strip("A").position().x;
  Drag({-2, 3}, {2, 3});
  EXPECT_NE(Strip("A").position().x, before) << "the glide goes on";
  Wait(2.0f);
  EXPECT_TRUE(Cover("A").IsDone());
  EXPECT_TRUE(Cover("B").IsDone()) << "the second hint did not pick the first cover again";
  EXPECT_FALSE(Cover("C").IsDone());
  EXPECT_NEAR(Phase(Cover("A"), 0), 0, 1e-4);
  EXPECT_EQ(Controller().hintCount(), 2);
  Hint();
  Wait(2.2f);
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(Wins(), 1);
  Hint();
  Wait(0.5f);
  EXPECT_EQ(Wins(), 1) << "a hint after the win only counts";
}

TEST_F(SlideStripTest, SoundsOfAPlayAndTheWinOnce) {
  Play({{"A", {0, 2}, 1.0f}, {"B", {0, -2}, -1.0f}});
  Press({0, 2});
  EXPECT_EQ(TakeSounds(), Sounds{"papertouch"});
  Frame({1, 2}, true);
  Frame({2, 2}, true);
  EXPECT_EQ(TakeSounds(), Sounds{"papermovement"}) << "not restarted while it plays";
  Release({2, 2});
  EXPECT_EQ(TakeSounds(), Sounds{"paperdown"});
  // From the press (0) the strip moved a sixth of 2; one more finger travel brings it home.
  Slide({0, 2}, -Phase(Cover("A"), 0));
  EXPECT_TRUE(Cover("A").IsDone());
  Wait(1.0f);
  Sounds s = TakeSounds();
  EXPECT_NE(std::find(s.begin(), s.end(), "correct"), s.end());
  EXPECT_FALSE(Controller().won());
  Slide({0, -2}, -Phase(Cover("B"), 0));
  Wait(1.0f);
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(Wins(), 1);
  // Pressed after the win: the colliders are off.
  const float x = Strip("B").position().x;
  Drag({-2, -2}, {2, -2});
  EXPECT_FLOAT_EQ(Strip("B").position().x, x);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(SlideStripTest, TheTutorialHandGoesAtTheFirstPressOnAStrip) {
  Play({{"A", {0, 0}, 1.5f}}, true);
  ASSERT_NE(rt.world().FindByPath("Strips/Tutorial"), nullptr);
  Press({0, 5});  // beside the strips: a dialog's button, say
  Release({0, 5});
  EXPECT_NE(rt.world().FindByPath("Strips/Tutorial"), nullptr) << "the move was not made yet";
  Press({0, 0});
  Frame({0.5f, 0}, true);
  Release({0.5f, 0});
  EXPECT_EQ(rt.world().FindByPath("Strips/Tutorial"), nullptr);
}

}  // namespace
}  // namespace minigametest
