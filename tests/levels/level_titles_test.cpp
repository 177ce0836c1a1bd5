// Where the player stands, as the screens tell it: each chapter button on the home screen
// shows the level its chapter has reached, and the gameplay screen's top bar names the
// chapter and the level.

#include "game/levels/level_titles.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/levels/level_manager.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/home_screen.h"
#include "game/ui/screen_access.h"
#include "tests/ui_game/ui_run.h"

namespace piecewise {
namespace {

using uitest::UiRun;

TEST(LevelTitles, ReadTheCounterAsThePlayersOneBasedNumber) {
  EXPECT_EQ(LevelTitle(13), "Level 14");
  EXPECT_EQ(LevelTitle(-3), "Level 1") << "a counter below 0 plays the first level";
  EXPECT_EQ(ChapterLevelTitle(2, 5), "Chapter 2 \u00B7 Level 6");
  EXPECT_EQ(ChapterLevelTitle(7, 0), "Chapter 3 \u00B7 Level 1");
}

TEST(LevelTitles, TheHomeButtonsShowEachChapterReachedAndTheTopBarNamesTheChapter) {
  UiRun run;
  run.progress().SetLevelChapter01(13);
  run.progress().SetLevelChapter02(5);
  engine::Input::FeedKeyDown(engine::Key::Escape);  // the sound advice
  run.Frames(1);
  engine::Input::FeedKeyDown(engine::Key::Escape);  // home
  run.Frames(1);
  pfb_Home& home = *run.ui().pfb_Home;
  ASSERT_TRUE(home.IsVisible());
  ASSERT_TRUE(home.txtLevelChapter01 && home.txtLevelChapter02 && home.txtLevelChapter03);
  EXPECT_EQ(home.txtLevelChapter01->text, "Level 14");
  EXPECT_EQ(home.txtLevelChapter02->text, "Level 6");
  EXPECT_EQ(home.txtLevelChapter03->text, "Level 1");

  ASSERT_TRUE(run.Click("pfb_Home/Chapter2"));
  run.Frames(6);
  EXPECT_EQ(run.ui().pfb_Gameplay->lvTxt->text, "Chapter 2 \u00B7 Level 6");
  // A level further on, and home again: the chapter-2 button has moved on with it.
  Levels()->LoadNextSceneChapter();
  run.Frames(6);
  EXPECT_EQ(run.ui().pfb_Gameplay->lvTxt->text, "Chapter 2 \u00B7 Level 7");
  engine::Input::FeedKeyDown(engine::Key::Escape);
  run.Frames(1);
  ASSERT_TRUE(home.IsVisible());
  EXPECT_EQ(home.txtLevelChapter02->text, "Level 7");
  EXPECT_EQ(home.txtLevelChapter01->text, "Level 14");

  ASSERT_TRUE(run.Click("pfb_Home/Chapter1"));
  run.Frames(6);
  EXPECT_EQ(run.ui().pfb_Gameplay->lvTxt->text, "Chapter 1 \u00B7 Level 14");
}

}  // namespace
}  // namespace piecewise
