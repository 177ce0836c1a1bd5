// The loop of play through the screens: first launch, hints, skips, the win and its popups,
// settings and the home screen's cheat, all pressed on the real buttons.

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_callback.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/levels/level_manager.h"
#include "game/persistence/player_setting.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/home_screen.h"
#include "game/ui/perfect_reward_panel.h"
#include "game/ui/result_screen.h"
#include "game/ui/screen_access.h"
#include "game/ui/screen_ads.h"
#include "game/ui/settings_screen.h"
#include "tests/store/store_test_support.h"
#include "tests/ui_game/hint_counter.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

using piecewise::DialogManager;

DialogManager& Dialog(UiRun& run) {
  return *run.ui().pfb_Gameplay->DialogManager;
}

// Does nothing when no dialog is open, so any test may call it after start-up. A failed ASSERT
// here leaves only this helper; the calling test records the failure and runs on.
void DismissSoundAdvice(UiRun& run) {
  if (Dialog(run).isOpen()) {
    ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
  }
}

TEST(ScreensStartup, OnlyTheGameplayScreenShowsAndHiddenScreensLetTouchesThrough) {
  UiRun run;
  piecewise::UIManager& ui = run.ui();
  ASSERT_EQ(ui.listPopup.size(), 5u);
  EXPECT_FALSE(ui.listPopup[3]) << "the reward panel is not a screen";
  EXPECT_TRUE(ui.pfb_Gameplay->IsVisible());
  const piecewise::UIBehavior* hiddenScreens[] = {ui.pfb_Home.get(), ui.pfb_Result.get(),
                                                  ui.pfb_Settings.get()};
  // Hiding works through the canvas group: alpha 0 makes the screen invisible, and blocksRaycasts
  // must be off as well, or an invisible screen would still catch presses meant for the one below.
  for (const piecewise::UIBehavior* hidden : hiddenScreens) {
    EXPECT_EQ(hidden->CanvasComponent->alpha, 0);
    EXPECT_FALSE(hidden->CanvasComponent->blocksRaycasts);
  }
  ui.DeactivateAllPopup();
  EXPECT_FALSE(ui.pfb_Gameplay->IsVisible());
}

// Two runs share one profile folder. The first must end before the second starts, so that the
// second reads what the first one stored.
TEST(ScreensStartup, TheSoundAdviceComesOnTheFirstLaunchOnly) {
  store_test::TempDir profile;
  {
    UiRun first(profile.path());
    DialogManager& dialog = Dialog(first);
    ASSERT_TRUE(dialog.isOpen());
    EXPECT_EQ(dialog.messageText->text, "Please turn on the sound for the best experience!");
    EXPECT_EQ(dialog.iconImage->sprite, dialog.soundSprite);
    EXPECT_TRUE(first.ui().pfb_Gameplay->IsVisible());
    ASSERT_TRUE(first.Click("pfb_Gameplay/Dialog/Box/Ok"));
    EXPECT_FALSE(dialog.isOpen());
  }
  UiRun second(profile.path());
  EXPECT_FALSE(Dialog(second).isOpen());
}

TEST(GameplayScreen, HintButtonSpendsAHintOrTogglesThePanel) {
  struct Case {
    int hints;
    int raised;
    int left;
    bool panelAfterOnePress;
  };
  // With no hints the press raises no hint event and opens the panel. With one hint it raises one
  // event, leaves 0 and keeps the panel closed.
  for (const Case& c : {Case{0, 0, 0, true}, Case{1, 1, 0, false}}) {
    SCOPED_TRACE(c.hints);
    UiRun run;
    // An open dialog keeps a hint from being spent, so it has to be closed before the button is
    // tried.
    DismissSoundAdvice(run);
    run.progress().SetHintNum(c.hints);
    run.ui().pfb_Gameplay->UpdateUI();
    // Made after the set-up, just before the press it is to count.
    HintCounter counter;
    ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
    EXPECT_EQ(counter.count, c.raised);
    EXPECT_EQ(run.progress().HintNum(), c.left);
    EXPECT_EQ(run.Active("pfb_Gameplay/HintPanel"), c.panelAfterOnePress);
    EXPECT_EQ(run.ui().pfb_Gameplay->hintNumText->text, std::to_string(c.left));
    if (c.panelAfterOnePress) {
      EXPECT_EQ(run.ui().pfb_Gameplay->hintPanel->hintTxt->text, "0");
      ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
      EXPECT_FALSE(run.Active("pfb_Gameplay/HintPanel")) << "a second press closes the panel";
      EXPECT_EQ(counter.count, 0);
      EXPECT_EQ(run.progress().HintNum(), 0);
    }
  }
}

// The open hint panel closes at its close button or at a press on the dimmed screen around
// it; a press on the panel's own box keeps it open.
TEST(GameplayScreen, TheHintPanelClosesOutsideItsBoxOnly) {
  UiRun run;
  DismissSoundAdvice(run);
  run.progress().SetHintNum(0);
  const int level = piecewise::Levels()->LevelChapter();
  for (const char* outside : {"pfb_Gameplay/HintPanel/Box/Close", "pfb_Gameplay/BottomBar/Skip",
                              "pfb_Gameplay/TopBar/Home"}) {
    SCOPED_TRACE(outside);
    ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
    ASSERT_TRUE(run.Active("pfb_Gameplay/HintPanel"));
    // A press on the title lands on the panel's box and must leave it open, so the close that
    // follows is due to the outside press alone.
    ASSERT_TRUE(run.Click("pfb_Gameplay/HintPanel/Box/Title"));
    EXPECT_TRUE(run.Active("pfb_Gameplay/HintPanel"));
    ASSERT_TRUE(run.Click(outside));
    EXPECT_FALSE(run.Active("pfb_Gameplay/HintPanel"));
    EXPECT_TRUE(run.ui().pfb_Gameplay->IsVisible()) << "the press under the backdrop is not made";
    // Together with the visible gameplay screen this shows that neither button under the backdrop
    // acted: Skip would have changed the level and Home would have left the screen.
    EXPECT_EQ(piecewise::Levels()->LevelChapter(), level);
  }
}

TEST(GameplayScreen, AHintPressedWhileTheDialogIsOpenIsNotSpent) {
  UiRun run;
  ASSERT_TRUE(Dialog(run).isOpen());
  run.progress().SetHintNum(3);
  HintCounter counter;
  // Called directly instead of through the button, so the method's own check for an open dialog is
  // what is tested, not whether the dialog covers the button.
  run.ui().pfb_Gameplay->OnHint();
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(run.progress().HintNum(), 3);
}

TEST(GameplayScreen, SkipIsFreeBelowTheFarthestLevelAndOffersAdsWhenNoneAreLeft) {
  UiRun run;
  DismissSoundAdvice(run);
  piecewise::LevelManager& levels = *piecewise::Levels();
  const int skips = run.progress().SkipNum();
  // A fresh profile starts below its farthest level, which is the case where skipping is free. The
  // skip count is read beforehand and compared, so the test does not depend on the starting
  // number.
  ASSERT_LT(levels.LevelChapter(), levels.HighestLevelChapter());
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  // Past the moment in which the new level takes no skip.
  run.Seconds(piecewise::pfb_Gameplay::kSkipAgainSeconds + 0.1f);
  EXPECT_EQ(levels.LevelChapter(), 1);
  EXPECT_EQ(run.progress().SkipNum(), skips) << "a level below the farthest skips for free";
  // Levels count from 0 inside and from 1 on screen, so level 1 reads as \"Level 2\".
  EXPECT_EQ(run.ui().pfb_Gameplay->lvTxt->text, "Chapter 1 · Level 2");

  // On the farthest level with no skips left: the offer, and no skip.
  ASSERT_EQ(levels.LevelChapter(), levels.HighestLevelChapter());
  run.progress().SetSkipNum(0);
  GenerousAds ads;
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  ASSERT_TRUE(Dialog(run).isOpen());
  EXPECT_EQ(Dialog(run).questText->text, piecewise::pfb_Gameplay::kSkipOffer);
  // Confirming shows one ad and raises the skips from 0 to 5, but does not itself skip: the level
  // stays at 1 until the button is pressed again.
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Confirm"));
  EXPECT_EQ(ads.shown, 1);
  EXPECT_EQ(run.progress().SkipNum(), 5);
  EXPECT_EQ(levels.LevelChapter(), 1);
  EXPECT_EQ(run.ui().pfb_Gameplay->skipNumText->text, "5");

  // Now it skips and costs one.
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  run.Frames(6);
  // The paid skip takes the level from 1 to 2 and the count from 5 to 4.
  EXPECT_EQ(levels.LevelChapter(), 2);
  EXPECT_EQ(run.progress().SkipNum(), 4);
}

// The level loads and starts within two frames of a press on Skip, so the second tap of a
// quick double tap lands on the new level: it must not skip that one too.
TEST(GameplayScreen, ADoubleTapOnSkipSkipsOneLevelAndSpendsOneSkip) {
  UiRun run;
  DismissSoundAdvice(run);
  piecewise::LevelManager& levels = *piecewise::Levels();
  run.progress().SetSkipNum(3);
  // Makes the current level the farthest one, so that a skip costs something. Below the farthest
  // level skips are free, and the count could not show a second one being spent.
  run.progress().SetHightestLevelChapter01(levels.LevelChapter());
  const int level = levels.LevelChapter();
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  run.Seconds(1);
  EXPECT_EQ(levels.LevelChapter(), level + 1);
  // Of the 3 skips one is gone after the double tap. Had both taps counted, 1 would be left and
  // the level would be two further on.
  EXPECT_EQ(run.progress().SkipNum(), 2);

  // A press a moment later is a skip of its own.
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  run.Frames(6);
  EXPECT_EQ(levels.LevelChapter(), level + 2);
  EXPECT_EQ(run.progress().SkipNum(), 1);
}

TEST(GameplayScreen, DecliningTheSkipOfferChangesNothing) {
  UiRun run;
  DismissSoundAdvice(run);
  run.progress().SetSkipNum(0);
  // The run starts on level 0, so with the farthest level also 0 the free skip does not apply, and
  // with no skips left the offer must open.
  run.progress().SetHightestLevelChapter01(0);
  // An ad is available, so the count of 0 below means that declining asked for none, not that
  // there was none to show.
  GenerousAds ads;
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Cancel"));
  EXPECT_EQ(ads.shown, 0);
  EXPECT_EQ(run.progress().SkipNum(), 0);
  EXPECT_EQ(piecewise::Levels()->LevelChapter(), 0);
}

// Returns once the result screen is up, with its win animation still at the start; the timing
// checks below count their frames from here. A failure in here does not stop the calling test.
void WinAndCelebrate(UiRun& run) {
  ASSERT_TRUE(run.WinToResult());
}

TEST(ResultScreen, AWinShowsTheResultAndNextAdvancesOnceEvenWhenPressedTwice) {
  UiRun run;
  DismissSoundAdvice(run);
  WinAndCelebrate(run);
  piecewise::UIManager& ui = run.ui();
  EXPECT_TRUE(ui.pfb_Result->IsVisible());
  EXPECT_FALSE(ui.pfb_Gameplay->IsVisible());
  ASSERT_TRUE(run.Click("pfb_Result/Next"));
  // The second press comes before the frames that load the next level, when a repeated advance
  // would take the player from level 0 to 2 instead of 1.
  ASSERT_TRUE(run.Click("pfb_Result/Next"));
  run.Frames(6);
  EXPECT_EQ(piecewise::Levels()->LevelChapter(), 1);
  EXPECT_FALSE(ui.pfb_Result->IsVisible());
  EXPECT_TRUE(ui.pfb_Gameplay->IsVisible());
}

TEST(ResultScreen, TheWinAnimationPopsThePartsInOneAfterTheOther) {
  UiRun run;
  DismissSoundAdvice(run);
  piecewise::pfb_Result& result = *run.ui().pfb_Result;
  ASSERT_TRUE(result.winTimeline) << "the template authors the win animation";
  const char* parts[] = {"Trophy", "Title", "Stars/Star1", "Stars/Star2", "Stars/Star3"};
  // Looks the part up on each call and reads only the x scale, which stands for the whole pop.
  auto scaleOf = [&](const char* part) {
    return result.gameObject().FindChild(part)->localScale().x;
  };
  WinAndCelebrate(run);
  // The celebration over the board has ended this frame; the parts start from nothing.
  for (const char* part : parts) EXPECT_EQ(scaleOf(part), 0) << part << ": the first frame at once";
  run.Frames(1);
  // One frame into the trophy's 0.3 s pop.
  EXPECT_NEAR(scaleOf("Trophy"), engine::EaseValue(engine::Ease::OutBack, (1 / 60.0f) / 0.3f),
              1e-4);
  EXPECT_EQ(scaleOf("Title"), 0) << "each part waits its turn, 0.12 s after the one before";
  // 19 frames in all, about 0.317 s. The trophy ended at 0.3 s, the title began at 0.12 s and the
  // first star at 0.24 s, while the third star waits until 0.48 s.
  run.Frames(18);  // 0.32 s
  EXPECT_FLOAT_EQ(scaleOf("Trophy"), 1);
  EXPECT_GT(scaleOf("Title"), 0);
  EXPECT_GT(scaleOf("Stars/Star1"), 0);
  EXPECT_EQ(scaleOf("Stars/Star3"), 0);
  // 49 frames in all. The third star starts at 4 x 0.12 = 0.48 s and takes 0.3 s, which gives the
  // 0.78 s after which nothing may still be playing.
  run.Frames(30);  // 0.82 s: the last star has landed at 0.78 s
  for (const char* part : parts) EXPECT_FLOAT_EQ(scaleOf(part), 1) << part;
  EXPECT_FALSE(result.winTimeline->isPlaying());
}

TEST(ResultScreen, AResultScreenWithoutItsTimelineSaysSoAndAWinStillShowsIt) {
  UiRun run;
  DismissSoundAdvice(run);
  // A second result screen built by hand, with a canvas group but no timeline. The real one stays
  // in place, so the win later has to show both.
  engine::GameObject& bare = engine::World::Current().CreateObject("BareResult");
  bare.AddComponent<engine::CanvasGroup>();
  auto* screen = bare.AddComponent<piecewise::pfb_Result>();
  run.Frames(1);
  // Counts the lines that are errors, name the missing timeline and name this object. Exactly one
  // is wanted, so a report repeated every frame would fail too.
  int reported = 0;
  for (const auto& line : engine::Log::Lines())
    reported += line.level == engine::LogLevel::Error &&
                line.text.find("Template pfb_Result: no \"winTimeline\" on") != std::string::npos &&
                line.text.find("BareResult") != std::string::npos;
  EXPECT_EQ(reported, 1);
  WinAndCelebrate(run);
  EXPECT_TRUE(screen->IsVisible());
  EXPECT_TRUE(run.ui().pfb_Result->IsVisible());
}

TEST(ResultScreen, TheEighthLevelAsksForAReviewAndTheButtonsWaitForIt) {
  // Each way of closing the prompt gets a run of its own, since the first answer could change what
  // a later win shows.
  for (const char* closer : {"Rate", "Later"}) {
    SCOPED_TRACE(closer);
    UiRun run;
    DismissSoundAdvice(run);
    // Levels count from 0, so 7 is the eighth level.
    run.progress().SetLevelChapter01(7);
    WinAndCelebrate(run);
    ASSERT_TRUE(run.Active("pfb_Result/ReviewPrompt"));
    EXPECT_FALSE(run.Active("pfb_Result/Next"));
    EXPECT_FALSE(run.Active("pfb_Result/Replay"));
    ASSERT_TRUE(run.Click(std::string("pfb_Result/ReviewPrompt/Box/") + closer));
    EXPECT_FALSE(run.Active("pfb_Result/ReviewPrompt"));
    EXPECT_TRUE(run.Active("pfb_Result/Next"));
    EXPECT_TRUE(run.Active("pfb_Result/Replay"));
  }
}

TEST(ResultScreen, TheFifthWinOpensTheRewardPanel) {
  UiRun run;
  DismissSoundAdvice(run);
  run.progress().SetHintNum(0);
  // Sets the count directly instead of playing the earlier wins. The win that follows opens the
  // panel and puts the count back to 0, so the next reward has to be earned anew.
  run.progress().perfectCount = 5;
  WinAndCelebrate(run);
  EXPECT_EQ(run.progress().perfectCount, 0);
  ASSERT_TRUE(run.Active("pfb_DialogReward/Panel"));
  EXPECT_FALSE(run.Active("pfb_Result/Next"));
  EXPECT_FALSE(run.Active("pfb_DialogReward/Panel/Box/Close"));
  run.Seconds(1.1f);  // the free section has grown in

  ASSERT_TRUE(run.Click("pfb_DialogReward/Panel/Box/Free/Claim"));
  EXPECT_EQ(run.progress().HintNum(), 0) << "granted only when the message is dismissed";
  ASSERT_TRUE(run.Click("pfb_DialogReward/Dialog/Box/Ok"));
  // Claim only opens the message; its Ok adds the 2 hints. The claim button then goes dead, so the
  // free hints cannot be taken twice, and the gameplay screen's counter already shows the new
  // number.
  EXPECT_EQ(run.progress().HintNum(), 2);
  EXPECT_FALSE(run.ui().pfb_RewardPanel->clampBtn->interactable);
  EXPECT_EQ(run.ui().pfb_Gameplay->hintNumText->text, "2");

  // The close button is held back for a while: it is still missing 2.5 s after the claim's message
  // closes and is there 0.6 s later.
  run.Seconds(2.5f);
  EXPECT_FALSE(run.Active("pfb_DialogReward/Panel/Box/Close"));
  run.Seconds(0.6f);
  ASSERT_TRUE(run.Active("pfb_DialogReward/Panel/Box/Close"));

  {
    GenerousAds ads;
    // Each ad gives 6 hints once its message is dismissed, and the watch button can be used again:
    // 2 + 3 x 6 = 20.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(run.Click("pfb_DialogReward/Panel/Box/WatchAd/Watch"));
      ASSERT_TRUE(run.Click("pfb_DialogReward/Dialog/Box/Ok"));
    }
  }
  EXPECT_EQ(run.progress().HintNum(), 20);
  // Without an ad to show the player is told so, and nothing is granted.
  ASSERT_TRUE(run.Click("pfb_DialogReward/Panel/Box/WatchAd/Watch"));
  EXPECT_EQ(run.ui().pfb_RewardPanel->dialogManager->messageText->text,
            piecewise::PerfectRewardPanel::kNoAdMessage);
  ASSERT_TRUE(run.Click("pfb_DialogReward/Dialog/Box/Ok"));
  EXPECT_EQ(run.progress().HintNum(), 20);

  ASSERT_TRUE(run.Click("pfb_DialogReward/Panel/Box/Close"));
  EXPECT_FALSE(run.Active("pfb_DialogReward/Panel"));
  // The result screen's own buttons were hidden while the panel was open, so closing it must bring
  // them back or the player could not go on.
  EXPECT_TRUE(run.Active("pfb_Result/Next"));
}

TEST(SettingsScreen, ChangesAreStoredAtOnceAndSurviveARestart) {
  store_test::TempDir profile;
  {
    UiRun run(profile.path());
    DismissSoundAdvice(run);
    piecewise::pfb_Settings& settings = *run.ui().pfb_Settings;
    EXPECT_FLOAT_EQ(settings.sliderSound->value(), 1.0f);
    EXPECT_TRUE(settings.tgVibration->toggle->isOn());
    ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Settings"));
    ASSERT_TRUE(settings.IsVisible());
    ASSERT_TRUE(run.Click("pfb_Settings/Box/Vibration"));
    EXPECT_EQ(run.progress().VibrateState(), 0);
    // Setting a slider's value is enough to store it: the sound volume already reads 0 on the line
    // after next, before the screen is closed.
    settings.sliderSound->SetValue(0);
    settings.sliderMusic->SetValue(2);
    EXPECT_FLOAT_EQ(piecewise::PlayerSetting::SoundVolume(), 0);
    ASSERT_TRUE(run.Click("pfb_Settings/Box/Close"));
    EXPECT_FALSE(settings.IsVisible());
  }
  UiRun again(profile.path());
  piecewise::pfb_Settings& settings = *again.ui().pfb_Settings;
  // Silent sound and vibration off both differ from the fresh profile's values checked above, so
  // they can only have come from the store.
  EXPECT_FLOAT_EQ(settings.sliderSound->value(), 0);
  EXPECT_FLOAT_EQ(settings.sliderMusic->value(), 2);
  EXPECT_FALSE(settings.tgVibration->toggle->isOn());
}

// Each slider runs from silent through the clips as recorded (the middle) to twice as loud,
// and every step of the way reaches the players of its group.
TEST(SettingsScreen, TheWholeTravelOfEachSliderIsHeard) {
  UiRun run;
  DismissSoundAdvice(run);
  piecewise::pfb_Settings& settings = *run.ui().pfb_Settings;
  piecewise::SoundManager& sounds = *piecewise::SoundManager::Instance();
  for (float music : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE(music);
    settings.sliderMusic->SetValue(music);
    // The two sliders move in opposite directions, for example music 0.5 with sound 1.5. They
    // agree only at 1, so a slider that reached the other group's players would show at each of
    // the other steps.
    settings.sliderSound->SetValue(2 - music);
    for (const piecewise::SoundAudioClip& entry : sounds.AudioClips) {
      ASSERT_TRUE(entry.audioSource);
      EXPECT_FLOAT_EQ(entry.audioSource->volume(),
                      entry.soundType == piecewise::SoundType::MUSIC ? music : 2 - music);
    }
    EXPECT_FLOAT_EQ(piecewise::PlayerSetting::MusicVolume(), music);
  }
}

TEST(SettingsScreen, AQuickSecondPressOnTheVibrationSwitchTurnsTheSameSlideBack) {
  UiRun run;
  DismissSoundAdvice(run);
  ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Settings"));
  piecewise::SwitchToggle& vibration = *run.ui().pfb_Settings->tgVibration;
  engine::GameObject& handle = vibration.uiHandleRectTransform->gameObject();
  ASSERT_TRUE(run.Click("pfb_Settings/Box/Vibration"));
  // Two presses bring the setting back to on, so the stored state must be 1 again.
  ASSERT_TRUE(run.Click("pfb_Settings/Box/Vibration"));  // long before the first slide ends
  EXPECT_EQ(run.progress().VibrateState(), 1);
  // KillAll gives the number of tweens it stopped on the handle. One means that the second press
  // replaced the first slide; two would pull the handle both ways at once.
  EXPECT_EQ(engine::Tween::KillAll(handle), 1) << "the first slide was stopped where it was";
}

TEST(HomeScreen, TheCheatTakesFivePressesInOneRun) {
  UiRun run;
  DismissSoundAdvice(run);
  ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Home"));
  ASSERT_TRUE(run.ui().pfb_Home->IsVisible());
  // A known small count, so the check after the fourth press can tell that nothing has been
  // granted yet.
  run.progress().SetHintNum(1);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(run.Click("pfb_Home/Cheat"));
  EXPECT_EQ(run.progress().HintNum(), 1);
  ASSERT_TRUE(run.Click("pfb_Home/Cheat"));
  // Only the fifth press pays out, and it sets hints and skips together.
  EXPECT_EQ(run.progress().HintNum(), 555555);
  EXPECT_EQ(run.progress().SkipNum(), 555555);

  ASSERT_TRUE(run.Click("pfb_Home/Chapter2"));
  // The chapter button starts a level load, which needs a few frames before the gameplay screen
  // has taken over from the home screen.
  run.Frames(6);
  EXPECT_EQ(piecewise::Levels()->chapter, 2);
  EXPECT_TRUE(run.ui().pfb_Gameplay->IsVisible());
  EXPECT_FALSE(run.ui().pfb_Home->IsVisible());
}

}  // namespace
}  // namespace uitest
