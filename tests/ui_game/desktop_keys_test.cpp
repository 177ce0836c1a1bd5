// The desktop's keys press the buttons a player would press: Enter or Space goes on with the
// topmost screen or popup, H asks for a hint, S skips. A key whose button is hidden or
// covered by a popup does nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "game/core/event_callback.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/levels/level_manager.h"
#include "game/persistence/player_data.h"
#include "game/ui/desktop_keys.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/home_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/screen_access.h"
#include "game/ui/settings_screen.h"
#include "tests/ui_game/hint_counter.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

piecewise::DialogManager& Dialog(UiRun& run) {
  return *run.ui().pfb_Gameplay->DialogManager;
}

TEST(DesktopKeys, EnterOrSpaceAnswersTheTopmostDialog) {
  UiRun run;
  ASSERT_TRUE(Dialog(run).isOpen()) << "the first launch's sound advice";
  run.Key(engine::Key::Enter);
  EXPECT_FALSE(Dialog(run).isOpen()) << "Enter is its OK";

  // The skip offer: Space confirms it and the ad is asked for.
  run.progress().SetSkipNum(0);
  run.progress().SetHightestLevelChapter01(piecewise::Levels()->LevelChapter());
  GenerousAds ads;
  run.Key('s');
  ASSERT_TRUE(Dialog(run).isOpen());
  run.Key(' ');
  EXPECT_FALSE(Dialog(run).isOpen());
  EXPECT_EQ(ads.shown, 1);
  EXPECT_EQ(run.progress().SkipNum(), piecewise::pfb_Gameplay::kSkipsPerAd);
}

// A full-screen ad lies over every popup: Enter reaches none of them.
TEST(DesktopKeys, EnterPressesNothingUnderAFullScreenAd) {
  UiRun run;
  run.Key(engine::Key::Enter);
  run.progress().SetHintNum(0);
  run.Seconds(8);  // the network loads its ads
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
  ASSERT_TRUE(piecewise::DesktopKeys::GoOn()) << "the hint panel's offer: the ad";
  ASSERT_TRUE(run.Active("AdRewarded"));
  EXPECT_FALSE(piecewise::DesktopKeys::GoOn());
  run.Key('h');
  EXPECT_TRUE(run.Active("pfb_Gameplay/HintPanel"));
  EXPECT_EQ(run.progress().HintNum(), 0);
}

TEST(DesktopKeys, EnterPressesNextOnTheResultScreenOnceItShows) {
  UiRun run;
  run.Key(engine::Key::Enter);
  piecewise::LevelManager& levels = *piecewise::Levels();
  run.progress().SetLevelChapter01(7);  // the review prompt comes before Next
  ASSERT_TRUE(run.WinToResult());
  ASSERT_TRUE(run.Active("pfb_Result/ReviewPrompt"));
  EXPECT_FALSE(run.Active("pfb_Result/Next"));
  run.Key(' ');
  EXPECT_FALSE(run.Active("pfb_Result/ReviewPrompt")) << "the prompt's own button goes first";
  EXPECT_EQ(levels.LevelChapter(), 7);
  run.Seconds(1);
  ASSERT_TRUE(run.Active("pfb_Result/Next"));
  run.Key(engine::Key::Enter);
  run.Frames(6);
  EXPECT_EQ(levels.LevelChapter(), 8);
  EXPECT_FALSE(run.ui().pfb_Result->IsVisible());
  EXPECT_TRUE(run.ui().pfb_Gameplay->IsVisible());
}

TEST(DesktopKeys, EnterOnTheHomeScreenContinuesTheChapterLastPlayed) {
  for (int chapter : {2, 3}) {
    SCOPED_TRACE(chapter);
    UiRun run;
    run.Key(engine::Key::Enter);
    ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Home"));
    ASSERT_TRUE(run.Click("pfb_Home/Chapter" + std::to_string(chapter)));
    run.Frames(6);
    ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Home"));
    ASSERT_TRUE(run.ui().pfb_Home->IsVisible());
    run.Key(engine::Key::Enter);
    run.Frames(6);
    EXPECT_EQ(piecewise::Levels()->chapter, chapter);
    EXPECT_FALSE(run.ui().pfb_Home->IsVisible());
    EXPECT_TRUE(run.ui().pfb_Gameplay->IsVisible());
  }
}

TEST(DesktopKeys, HAndSPressHintAndSkipOnlyWhereATouchCouldReachThem) {
  UiRun run;
  run.progress().SetHintNum(5);
  run.progress().SetSkipNum(5);
  piecewise::LevelManager& levels = *piecewise::Levels();
  run.progress().SetHightestLevelChapter01(levels.LevelChapter());
  const int level = levels.LevelChapter();
  HintCounter hints;

  // Under the first launch's advice both keys are covered.
  ASSERT_TRUE(Dialog(run).isOpen());
  run.Key('h');
  run.Key('s');
  EXPECT_EQ(hints.count, 0);
  EXPECT_EQ(levels.LevelChapter(), level);
  run.Key(engine::Key::Enter);

  run.Key('H');
  EXPECT_EQ(hints.count, 1) << "letters are case-blind";
  EXPECT_EQ(run.progress().HintNum(), 4);

  // Under the settings popup.
  ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Settings"));
  run.Key('h');
  run.Key('s');
  EXPECT_EQ(hints.count, 1);
  EXPECT_EQ(levels.LevelChapter(), level);
  run.Key(engine::Key::Enter);
  EXPECT_FALSE(run.ui().pfb_Settings->IsVisible()) << "Enter closes the settings";

  run.Key('s');
  run.Frames(6);
  EXPECT_EQ(levels.LevelChapter(), level + 1);
  EXPECT_EQ(run.progress().SkipNum(), 4);

  // On the home screen the gameplay screen is hidden.
  ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Home"));
  run.Seconds(1);
  run.Key('h');
  run.Key('s');
  EXPECT_EQ(hints.count, 1);
  EXPECT_EQ(levels.LevelChapter(), level + 1);
}

}  // namespace
}  // namespace uitest
