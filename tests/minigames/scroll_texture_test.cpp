// The scrolling-texture puzzle played through the pointer: the texture follows the finger,
// a release snaps to the nearest repetition of the right offset (and not at exactly the
// snap distance), a level starts at its start offset whatever offset it stored, a press
// catches a snap under way and a drag takes a done cover loose, a cover a hint scrolls
// takes no input, two quick hints scroll two covers, and the win comes once. Then a shipped
// level played in the real game through to the result screen.

#include "game/minigames/scroll_texture/minigame03_2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "engine/scene/world.h"
#include "engine/ui/raw_image.h"
#include "game/minigames/scroll_texture/cover_drag2.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/minigames/level_fixture.h"
#include "tools/levels/check_play.h"
#include "tools/levels/level_kinds.h"
#include "tools/levels/level_session.h"

namespace minigametest {
namespace {

using piecewise::CoverDrag2;
using piecewise::Minigame03_2;

// Covers are 8 x 2 world units, one above the other from y = 3 down; 1/8 texture widths a
// world unit, so the texture keeps up with the finger.
constexpr float kCoverWidth = 8;
constexpr float kSpeed = 1 / kCoverWidth;

struct CoverPlan {
  double startX = 0.5;
  float rightPos = 0;
  float distCheck = 0.1f;
  float storedX = 0;
};

float CoverY(int k) { return 3.0f - 2.5f * static_cast<float>(k); }

Json CoverObject(const CoverPlan& c, int k) {
  const std::string name = "Cover" + std::to_string(k);
  return {{"name", name},
          {"components",
           {{{"type", "RectTransform"},
             {"fields", {{"sizeDelta", {kCoverWidth, 2}}, {"anchoredPosition", {0, CoverY(k)}}}}},
            {{"type", "RawImage"},
             {"fields", {{"texture", "sandbox/stripe"}, {"raycastTarget", false}}}},
            {{"type", "BoxCollider2D"}, {"fields", {{"size", {kCoverWidth, 2}}}}},
            {{"type", "CoverDrag2"},
             {"fields",
              {{"coverSprite", {{"ref", "Minigame03_2/" + name}}},
               {"dragCoverSpeed", kSpeed},
               {"distCheck", c.distCheck},
               {"rightPos", c.rightPos},
               {"x", c.storedX},
               {"startX", c.startX}}}}}}};
}

Json ScrollLevelScene(const std::vector<CoverPlan>& covers) {
  Json children = Json::array();
  for (std::size_t k = 0; k < covers.size(); ++k) children.push_back(CoverObject(covers[k], static_cast<int>(k)));
  return {{"objects",
           {{{"name", "Minigame03_2"},
             {"components",
              {{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}},
               {{"type", "RectTransform"}, {"fields", {{"sizeDelta", {10.8, 19.2}}}}},
               {{"type", "Minigame03_2"}}}},
             {"children", children}}}}};
}

class ScrollTextureTest : public LevelFixture {
 protected:
  void Play(const std::vector<CoverPlan>& covers) {
    WriteScene("Scroll", ScrollLevelScene(covers));
    LoadLevel("Scroll");
    TakeSounds();
  }
  Minigame03_2& Controller() { return Get<Minigame03_2>("Minigame03_2"); }
  CoverDrag2& Cover(int k) { return Get<CoverDrag2>("Cover" + std::to_string(k)); }
  Vec2 On(int k, float x = 0) const { return {x, CoverY(k)}; }
  void Hint() { piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint); }
  int Wins() {
    const auto events = AnalyticsEvents();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind("use_hint_chap_level_", 0) == 0;
    }));
  }
};

TEST_F(ScrollTextureTest, TheTextureFollowsTheFingerAndStartsAtItsStartOffset) {
  Play({{0.6, 0.1f, 0.05f, 1.7f}});
  EXPECT_NEAR(Cover(0).U(), 0.6, 1e-6) << "the start offset, not the stored x";
  EXPECT_NEAR(Cover(0).x, 0.6f, 1e-6f);
  // Two world units to the right scroll the texture back by a quarter of its width.
  Press(On(0, -1));
  for (int s = 1; s <= 4; ++s) Frame(On(0, -1 + 0.5f * static_cast<float>(s)), true);
  EXPECT_NEAR(Cover(0).U(), 0.35, 1e-5);
  EXPECT_NEAR(Cover(0).x, 0.35f, 1e-5f);
  Release(On(0, 1));
  Wait(1);
  EXPECT_NEAR(Cover(0).U(), 0.35, 1e-5) << "far from 0.1: it stays where it was let go";
  EXPECT_FALSE(Cover(0).IsDone());
}

// A release with no drag between: the cover is tested where it starts.
struct SnapCase {
  const char* name;
  double at;
  float rightPos;
  float distCheck;
  bool snaps;
  double to;  // where it comes to rest
};

class ScrollSnap : public ScrollTextureTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(ScrollSnap, AReleaseSnapsToTheNearestRepetitionWithinTheDistance) {
  const SnapCase& c = GetParam();
  Play({{c.at, c.rightPos, c.distCheck, 0}, {0.5, 0, 0.05f, 0}});
  Press(On(0));
  Release(On(0));
  Wait(1);
  EXPECT_EQ(Cover(0).IsDone(), c.snaps);
  EXPECT_NEAR(Cover(0).U(), c.to, 1e-5);
  EXPECT_FALSE(Controller().won()) << "the other cover is still off";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollSnap,
    ::testing::Values(SnapCase{"NextRepetitionAbove", 0.95, 0.05f, 0.2f, true, 1.05},
                      SnapCase{"RepetitionBelowZero", 0.02, 0.95f, 0.1f, true, -0.05},
                      SnapCase{"NegativeOffset", -0.98, 0.05f, 0.1f, true, -0.95},
                      SnapCase{"WithinTheSameRepetition", 1.3, 0.25f, 0.1f, true, 1.25},
                      SnapCase{"ExactlyAtTheDistanceStays", 0.375, 0.25f, 0.125f, false, 0.375},
                      SnapCase{"JustInsideTheDistance", 0.37, 0.25f, 0.125f, true, 0.25},
                      SnapCase{"HalfwayBetweenStays", 0.75, 0.25f, 0.1f, false, 0.75}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollTextureTest, APressCatchesASnapUnderWaySoItNeverEndsDoneUnderTheFinger) {
  Play({{0.3, 0.25f, 0.1f, 0}, {0.5, 0, 0.05f, 0}});
  Press(On(0));
  Release(On(0));  // snaps towards 0.25 over 0.6 s
  Wait(0.1f);
  ASSERT_TRUE(Cover(0).IsScrolling());
  Press(On(0));
  for (int s = 1; s <= 4; ++s) Frame(On(0, -0.5f * static_cast<float>(s)), true);  // 2 units left
  const double held = Cover(0).U();
  for (int f = 0; f < 60; ++f) Frame(On(0, -2), true);  // held past the snap's end
  EXPECT_FALSE(Cover(0).IsDone()) << "the snap's end came under the finger";
  EXPECT_FALSE(Cover(0).IsScrolling());
  EXPECT_NEAR(Cover(0).U(), held, 1e-6) << "the stopped snap no longer moves the texture";
  EXPECT_GT(held, 0.5) << "the texture went with the finger from where the snap was";
  Release(On(0, -2));
  Wait(1);
  EXPECT_FALSE(Cover(0).IsDone());
}

TEST_F(ScrollTextureTest, ABandBlinksAsItLocksInAndAPressLeavesItInItsOwnColours) {
  Play({{0.3, 0.25f, 0.1f, 0}, {0.5, 0, 0.05f, 0}});
  auto colour = [this] { return Object("Cover0").GetComponent<engine::RawImage>()->color; };
  Press(On(0));
  Release(On(0));
  for (int f = 0; f < 120 && !Cover(0).IsDone(); ++f) Frame(On(0), false);
  ASSERT_TRUE(Cover(0).IsDone());
  Frame(On(0), false);
  EXPECT_LT(colour().r, 1.0f) << "blinking";
  Press(On(0));  // caught mid-blink
  EXPECT_EQ(colour(), (engine::Color{1, 1, 1, 1}));
  Release(On(0));
  Wait(1.2f);
  EXPECT_EQ(colour(), (engine::Color{1, 1, 1, 1})) << "locked in again, blink over";
  EXPECT_TRUE(Cover(0).IsDone());
}

TEST_F(ScrollTextureTest, ADragTakesADoneCoverLoose) {
  Play({{0.3, 0.25f, 0.1f, 0}, {0.5, 0, 0.05f, 0}});
  Press(On(0));
  Release(On(0));
  Wait(1);
  ASSERT_TRUE(Cover(0).IsDone());
  Press(On(0));
  Frame(On(0, 2), true);
  Frame(On(0, 3), true);
  EXPECT_FALSE(Cover(0).IsDone()) << "misaligned while held";
  Release(On(0, 3));
  Wait(1);
  EXPECT_FALSE(Cover(0).IsDone());
  EXPECT_NEAR(Cover(0).U(), 0.25 - 3 * kSpeed, 1e-5);
}

TEST_F(ScrollTextureTest, TwoQuickHintsScrollTwoCoversAndTheWinComesOnce) {
  Play({{0.6, 0.1f, 0.05f, 0}, {1.5, 0.9f, 0.05f, 0}, {0.2, 0.7f, 0.05f, 0}});
  Hint();
  Hint();  // while the first cover still scrolls
  EXPECT_TRUE(Cover(0).IsScrolling());
  EXPECT_TRUE(Cover(1).IsScrolling()) << "the second hint went to the next cover";
  EXPECT_FALSE(Cover(2).IsScrolling());
  Wait(1);
  EXPECT_TRUE(Cover(0).IsDone());
  EXPECT_TRUE(Cover(1).IsDone());
  EXPECT_NEAR(Cover(1).U(), 1.9, 1e-5) << "the nearest repetition, not a long way round";
  EXPECT_FALSE(Controller().won());
  Hint();
  Wait(1);
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(Controller().hintCount(), 0) << "reported with the win";
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"gamewin"});
  Hint();  // every cover done and the level won: nothing moves and nothing is counted
  Wait(1);
  EXPECT_EQ(Controller().hintCount(), 0);
  EXPECT_EQ(Wins(), 1);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(ScrollTextureTest, ACoverAHintIsScrollingTakesNoInputUntilItArrives) {
  Play({{0.4, 0.1f, 0.05f, 0}, {0.5, 0, 0.05f, 0}});
  Hint();
  Wait(0.1f);
  Press(On(0));
  for (int s = 1; s <= 4; ++s) Frame(On(0, static_cast<float>(s)), true);
  Release(On(0, 4));
  Wait(1);
  EXPECT_TRUE(Cover(0).IsDone());
  EXPECT_NEAR(Cover(0).U(), 0.1, 1e-5);
}

TEST_F(ScrollTextureTest, CoversLetGoInPlaceWinTheLevelOnceAndThenTakeNoPress) {
  Play({{0.32, 0.25f, 0.1f, 0}, {1.55, 0.6f, 0.1f, 0}});
  Press(On(0));
  Release(On(0));
  Press(On(1));
  Release(On(1));
  Wait(1);
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"gamewin"});
  Press(On(0));
  Frame(On(0, 3), true);
  Release(On(0, 3));
  Wait(1);
  EXPECT_TRUE(Cover(0).IsDone()) << "colliders are off after the win";
  EXPECT_NEAR(Cover(0).U(), 0.25, 1e-5);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(ScrollTextureTest, ACoverWithoutItsPictureSaysSoAndTheLevelGoesOn) {
  Json scene = ScrollLevelScene({{0.6, 0.1f, 0.05f, 0}});
  scene["objects"][0]["children"][0]["components"][3]["fields"].erase("coverSprite");
  WriteScene("Scroll", scene);
  LoadLevel("Scroll");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no coverSprite; the cover cannot scroll"));
  Press(On(0));
  Frame(On(0, 2), true);
  Release(On(0, 2));
  Wait(0.5f);
  EXPECT_FALSE(Controller().won());
}

// The real game: boot, the first shipped level of the kind, its bands dragged into place
// through the pointer, and the result screen.
TEST(ScrollTextureLevel, TheFirstLevelPlayedByDragsEndsOnTheResultScreen) {
  piecewise::levels::LevelSession session(PIECEWISE_CONTENT_DIR, 1);
  ASSERT_EQ(session.Load("Scroll_01"), "");
  auto& controller = dynamic_cast<Minigame03_2&>(*session.controller());
  ASSERT_FALSE(controller.won());
  piecewise::levels::LevelCheck out;
  piecewise::levels::CheckPlay play(session, controller, out);
  auto hand = [] {
    return engine::World::Current().FindObjectOfType<piecewise::Minigame01_Tutorial>();
  };
  ASSERT_NE(hand(), nullptr) << "the first level shows the drag";
  play.Tap({540, 420});  // a tap beside the picture is not the move the hand shows
  ASSERT_EQ(play.Settle(), "");
  EXPECT_NE(hand(), nullptr);
  const piecewise::levels::LevelKind* kind = piecewise::levels::FindKind("scroll_texture");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->PlaySolution(play), "");
  ASSERT_EQ(play.Settle(), "");
  EXPECT_TRUE(controller.won());
  EXPECT_EQ(hand(), nullptr) << "the hand went with the first scroll";
  piecewise::UIManager* ui = piecewise::UIManager::Instance();
  ASSERT_TRUE(ui && ui->pfb_Result);
  for (int f = 0; f < 120 && !ui->pfb_Result->IsVisible(); ++f) session.Tick();
  EXPECT_TRUE(ui->pfb_Result->IsVisible());
}

}  // namespace
}  // namespace minigametest
