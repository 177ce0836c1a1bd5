// The moment of winning in the real game: a sliding-strip level played by the finger (and
// the hint button) through the input path, the celebration over the solved board, leaving
// the level before it ends, and the result screen's level name and stars.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/levels/level_manager.h"
#include "game/minigames/slide_strip/cover_dragable.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/screen_access.h"
#include "game/ui/win_sparkles.h"
#include "tests/ui_game/strip_play.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

engine::Vec2 ToScreen(engine::Vec2 world) {
  return engine::Camera::main()->WorldToScreenPoint({world, 0}).xy();
}

int GameWinPlays() {
  int plays = 0;
  for (const engine::AudioRequest& r : engine::AudioLog::Entries())
    plays += r.kind == engine::AudioRequest::Kind::Play && r.clip == "gamewin";
  return plays;
}

bool Playing(piecewise::SoundName name) {
  piecewise::SoundManager* sound = piecewise::SoundManager::Instance();
  for (const auto& entry : sound->AudioClips)
    if (entry.soundName == name && entry.audioSource) return entry.audioSource->isPlaying();
  return false;
}

TEST(WinCelebration, TheSolvedBoardStaysInViewWithSparklesAndOneJingleBeforeTheResult) {
  UiRun run;
  ASSERT_TRUE(run.PlayLevel("Strip_01"));
  const int hintsBefore = run.progress().HintNum();
  const int jinglesBefore = GameWinPlays();
  SlideTheRestHome(run);
  for (int frame = 0; frame < 60 && !StripLevel().won(); ++frame) run.Frames(1);
  ASSERT_TRUE(StripLevel().won()) << "the last strip has settled";
  piecewise::pfb_Result& result = *run.ui().pfb_Result;
  ASSERT_TRUE(result.celebrating());

  const engine::Rect board = piecewise::WinSparkles::BoardArea();
  std::vector<engine::Vec2> sparkles;
  for (const auto& o : result.sparkles().objects())
    if (o && o->activeInHierarchy()) sparkles.push_back(o->position().xy());
  ASSERT_GE(sparkles.size(), 10u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (engine::Vec2 p : sparkles) {
    EXPECT_TRUE(board.Contains(p)) << p.x << ", " << p.y;
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  EXPECT_GT(maxX - minX, board.w * 0.6f) << "spread over the board, not heaped in one place";
  EXPECT_GT(maxY - minY, board.h * 0.6f);

  // Meanwhile the board takes no stroke and the hint button spends nothing.
  auto& strip = *StripLevel().listCoverDrag.front();
  const float placed = strip.cover->gameObject().position().x;
  const engine::Vec2 at = strip.gameObject().position().xy();
  for (int i = 0; i <= 10; ++i) run.HoldAt(ToScreen({at.x - 2 + 0.4f * i, at.y}));
  run.Frames(1);
  EXPECT_FLOAT_EQ(strip.cover->gameObject().position().x, placed);
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
  EXPECT_EQ(run.progress().HintNum(), hintsBefore);

  int frames = 14 + 2;  // the stroke and the hint press above
  while (!result.IsVisible() && frames < 600) {
    EXPECT_TRUE(run.ui().pfb_Gameplay->IsVisible()) << "the board is in view, frame " << frames;
    EXPECT_GT(result.sparkles().Count(), 0) << "frame " << frames;
    run.Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 48) << "at least 0.8 s of the solved board";
  EXPECT_LT(frames, 120);
  EXPECT_FALSE(run.ui().pfb_Gameplay->IsVisible());
  EXPECT_EQ(result.sparkles().Count(), 0) << "the sparkles went back to their pools";
  run.Seconds(0.5f);
  EXPECT_EQ(GameWinPlays() - jinglesBefore, 1);

  // The screen hides the board: its backdrop is opaque and fills the canvas.
  const auto* backdrop = result.gameObject().FindChild("Background")->GetComponent<engine::Image>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_FLOAT_EQ(backdrop->color.a, 1.0f);
  EXPECT_FLOAT_EQ(result.CanvasComponent->alpha, 1.0f);
}

struct LeaveCase {
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.button; }
  const char* button;
};

class LeavingTheCelebration : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheCelebration, EndsItAndTheResultNeverComes) {
  UiRun run;
  run.progress().SetLevelChapter01(3);  // so that Back has a level to go back to
  ASSERT_TRUE(run.PlayLevel("Strip_01"));
  SlideTheRestHome(run);
  for (int frame = 0; frame < 60 && !StripLevel().won(); ++frame) run.Frames(1);
  piecewise::pfb_Result& result = *run.ui().pfb_Result;
  ASSERT_TRUE(result.celebrating());
  const auto sparkles = result.sparkles().objects();
  ASSERT_FALSE(sparkles.empty());
  run.Seconds(0.3f);
  ASSERT_TRUE(run.Click(std::string("pfb_Gameplay/TopBar/") + GetParam().button));
  run.Seconds(2);
  EXPECT_FALSE(result.celebrating());
  EXPECT_FALSE(result.IsVisible());
  EXPECT_EQ(result.sparkles().Count(), 0);
  for (const auto& o : sparkles)
    EXPECT_FALSE(o && o->activeInHierarchy()) << "no sparkle is left behind";
  EXPECT_TRUE(Playing(piecewise::SoundName::GAMEBGM)) << "the music is back";
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeavingTheCelebration,
                         ::testing::Values(LeaveCase{"Home"}, LeaveCase{"Back"}),
                         [](const auto& info) { return std::string(info.param.button); });

// The level is won: Skip while it celebrates moves on like Next, and costs no skip.
TEST(WinCelebration, SkipOnTheSolvedBoardMovesOnForFree) {
  UiRun run;
  ASSERT_TRUE(run.PlayLevel("Strip_01"));
  piecewise::LevelManager& levels = *piecewise::Levels();
  run.progress().SetHightestLevelChapter01(levels.LevelChapter());
  run.progress().SetSkipNum(2);
  const int level = levels.LevelChapter();
  SlideTheRestHome(run);
  for (int frame = 0; frame < 60 && !StripLevel().won(); ++frame) run.Frames(1);
  ASSERT_TRUE(run.ui().pfb_Result->celebrating());
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  run.Seconds(1);
  EXPECT_EQ(levels.LevelChapter(), level + 1);
  EXPECT_EQ(run.progress().SkipNum(), 2);
}

struct StarCase {
  friend void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int hints;
  int stars;
};

class ResultStars : public ::testing::TestWithParam<StarCase> {};

// The chapter-1 place of a scene, so that the level manager loads it as the player meets it.
int ChapterOneIndexOf(const std::string& scene) {
  const auto& list = piecewise::Levels()->ListSceneChapter01;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name() == scene) return static_cast<int>(i);
  return -1;
}

TEST_P(ResultStars, TheResultNamesTheLevelAndCountsTheHintsUsedOnIt) {
  UiRun run;
  ASSERT_TRUE(run.PlayLevel("Strip_06"));  // past the first-launch advice
  // A strip level of four strips, at its place in chapter 1.
  const int index = ChapterOneIndexOf("Strip_06");
  ASSERT_GE(index, 0) << "chapter 1 plays Strip_06";
  const std::string name = "Level " + std::to_string(index + 1);
  run.progress().SetLevelChapter01(index);
  run.progress().SetHintNum(10);
  piecewise::Levels()->ReloadLevelChatoper();
  run.Seconds(1);
  ASSERT_EQ(run.ui().pfb_Gameplay->lvTxt->text, "Chapter 1 · Level " + std::to_string(index + 1));
  ASSERT_GT(StripLevel().listCoverDrag.size(), 3u);
  for (int i = 0; i < GetParam().hints; ++i) {
    ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
    run.Seconds(1.2f);  // the strip glides home
  }
  EXPECT_EQ(run.progress().HintNum(), 10 - GetParam().hints);
  SlideTheRestHome(run);
  run.Seconds(2);
  piecewise::pfb_Result& result = *run.ui().pfb_Result;
  ASSERT_TRUE(result.IsVisible());
  EXPECT_EQ(result.levelText->text, name);
  EXPECT_EQ(result.stars(), GetParam().stars);
  const char* earned[] = {"Stars/Star1", "Stars/Star2", "Stars/Star3"};
  for (int s = 0; s < 3; ++s)
    EXPECT_EQ(result.gameObject().FindChild(earned[s])->activeSelf(), s < GetParam().stars)
        << earned[s];

  // A replay starts the count again: a clean win gets all three.
  ASSERT_TRUE(run.Click("pfb_Result/Replay"));
  run.Seconds(1);
  SlideTheRestHome(run);
  run.Seconds(2);
  ASSERT_TRUE(result.IsVisible());
  EXPECT_EQ(result.stars(), 3);
}

INSTANTIATE_TEST_SUITE_P(Hints, ResultStars,
                         ::testing::Values(StarCase{"NoHint", 0, 3}, StarCase{"OneHint", 1, 2},
                                           StarCase{"TwoHints", 2, 2},
                                           StarCase{"ThreeHints", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uitest
