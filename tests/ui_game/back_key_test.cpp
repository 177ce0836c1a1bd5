// Escape backs out the way a player would: the topmost popup closes through its own button,
// and with none open the game goes to the home screen.

#include "game/ui/back_key.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/input.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/levels/level_manager.h"
#include "game/persistence/player_setting.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/home_screen.h"
#include "game/ui/perfect_reward_panel.h"
#include "game/ui/result_screen.h"
#include "game/ui/screen_access.h"
#include "game/ui/settings_screen.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

void Escape(UiRun& run) {
  engine::Input::FeedKeyDown(engine::Key::Escape);
  run.Frames(1);
}

void Win(UiRun& run) {
  ASSERT_TRUE(run.WinToResult());
}

bool SoundAdviceOpen(UiRun& run) {
  return run.ui().pfb_Gameplay->DialogManager->isOpen();
}

TEST(BackKey, ClosesTheTopmostPopupFirstThenGoesHome) {
  UiRun run;
  piecewise::UIManager& ui = run.ui();
  // The first launch's sound advice is the topmost popup.
  ASSERT_TRUE(SoundAdviceOpen(run));
  ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Settings")) << "the backdrop catches the press";
  Escape(run);
  EXPECT_FALSE(SoundAdviceOpen(run));
  EXPECT_TRUE(ui.pfb_Gameplay->IsVisible());

  // The hint panel (opened with no hints left) closes, and the gameplay screen stays.
  run.progress().SetHintNum(0);
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
  ASSERT_TRUE(run.Active("pfb_Gameplay/HintPanel"));
  Escape(run);
  EXPECT_FALSE(run.Active("pfb_Gameplay/HintPanel"));
  EXPECT_TRUE(ui.pfb_Gameplay->IsVisible());

  // Settings over the gameplay screen close before anything else.
  ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Settings"));
  ASSERT_TRUE(ui.pfb_Settings->IsVisible());
  Escape(run);
  EXPECT_FALSE(ui.pfb_Settings->IsVisible());
  EXPECT_TRUE(ui.pfb_Gameplay->IsVisible());

  // Nothing open: home. On the home screen there is nothing left to back out of.
  Escape(run);
  EXPECT_FALSE(ui.pfb_Gameplay->IsVisible());
  EXPECT_TRUE(ui.pfb_Home->IsVisible());
  EXPECT_EQ(piecewise::BackKey::Back(), piecewise::BackKey::Outcome::Nothing);
  EXPECT_TRUE(ui.pfb_Home->IsVisible());
}

TEST(BackKey, EscapeWhileHoldingAVolumeSliderLeavesTheVolumeWhereItWas) {
  UiRun run;
  Escape(run);  // the sound advice
  ASSERT_TRUE(run.Click("pfb_Gameplay/TopBar/Settings"));
  ASSERT_TRUE(run.ui().pfb_Settings->IsVisible());
  const auto music = run.PointOf("pfb_Settings/Box/Music");
  ASSERT_TRUE(music);
  const engine::Vec2 at = *music;
  run.HoldAt(at);
  run.HoldAt(at + engine::Vec2{-60, 0});  // dragging the volume down
  EXPECT_LT(piecewise::PlayerSetting::MusicVolume(), 1.0f) << "the drag moves the volume";

  engine::Input::FeedKeyDown(engine::Key::Escape);
  run.HoldAt(at + engine::Vec2{-80, 0});
  ASSERT_FALSE(run.ui().pfb_Settings->IsVisible());
  const float atClose = piecewise::PlayerSetting::MusicVolume();
  run.HoldAt(at + engine::Vec2{-200, 0});
  run.HoldAt(at + engine::Vec2{200, 0});
  run.Frames(1);  // released
  EXPECT_FLOAT_EQ(run.ui().pfb_Settings->sliderMusic->value(), atClose);
  EXPECT_FLOAT_EQ(piecewise::PlayerSetting::MusicVolume(), atClose)
      << "a hidden slider no longer follows the finger";
}

TEST(BackKey, FromTheResultGoesHomeWithoutCountingALevel) {
  UiRun run;
  Escape(run);  // the sound advice
  Win(run);
  ASSERT_TRUE(run.ui().pfb_Result->IsVisible());
  const int level = piecewise::Levels()->LevelChapter();
  Escape(run);
  Escape(run);
  run.Frames(6);
  EXPECT_FALSE(run.ui().pfb_Result->IsVisible());
  EXPECT_TRUE(run.ui().pfb_Home->IsVisible());
  EXPECT_EQ(piecewise::Levels()->LevelChapter(), level);
  // And the chapter button plays on from there.
  ASSERT_TRUE(run.Click("pfb_Home/Chapter1"));
  run.Frames(6);
  EXPECT_TRUE(run.ui().pfb_Gameplay->IsVisible());
}

TEST(BackKey, ThePopupsThatWaitForAnAnswerCloseOnlyTheWayTheyOffer) {
  {
    SCOPED_TRACE("review prompt: Escape is its later button");
    UiRun run;
    Escape(run);
    run.progress().SetLevelChapter01(7);
    Win(run);
    ASSERT_TRUE(run.Active("pfb_Result/ReviewPrompt"));
    Escape(run);
    EXPECT_FALSE(run.Active("pfb_Result/ReviewPrompt"));
    EXPECT_TRUE(run.Active("pfb_Result/Next")) << "closing it still calls back";
  }
  {
    SCOPED_TRACE("reward panel: kept until its close button shows");
    UiRun run;
    Escape(run);
    run.progress().perfectCount = 5;
    Win(run);
    ASSERT_TRUE(run.ui().pfb_RewardPanel->isOpen());
    EXPECT_EQ(piecewise::BackKey::Back(), piecewise::BackKey::Outcome::Kept);
    EXPECT_TRUE(run.ui().pfb_RewardPanel->isOpen());
    EXPECT_TRUE(run.ui().pfb_Result->IsVisible());
  }
}

// The reward panel's grant messages are its own popup, drawn over the panel: Escape answers
// the message (and so grants its hints) before it closes the panel underneath.
TEST(BackKey, TheRewardPanelsOwnMessageClosesBeforeThePanel) {
  UiRun run;
  Escape(run);
  run.progress().SetHintNum(0);
  run.progress().perfectCount = 5;
  Win(run);
  run.Seconds(1.1f);
  piecewise::PerfectRewardPanel& panel = *run.ui().pfb_RewardPanel;
  piecewise::DialogManager& message = *panel.dialogManager;

  ASSERT_TRUE(run.Click("pfb_DialogReward/Panel/Box/Free/Claim"));
  ASSERT_TRUE(message.isOpen());
  EXPECT_EQ(piecewise::BackKey::Back(), piecewise::BackKey::Outcome::ClosedPopup);
  EXPECT_FALSE(message.isOpen());
  EXPECT_EQ(run.progress().HintNum(), 2);
  EXPECT_TRUE(panel.isOpen());

  run.Seconds(3.1f);  // the close button shows
  ASSERT_TRUE(run.Active("pfb_DialogReward/Panel/Box/Close"));
  {
    GenerousAds ads;
    ASSERT_TRUE(run.Click("pfb_DialogReward/Panel/Box/WatchAd/Watch"));
  }
  ASSERT_TRUE(message.isOpen());
  ASSERT_EQ(message.messageText->text, piecewise::PerfectRewardPanel::kAdHintsMessage);
  Escape(run);
  EXPECT_FALSE(message.isOpen());
  EXPECT_EQ(run.progress().HintNum(), 8);
  EXPECT_TRUE(panel.isOpen()) << "the panel under the message stays";
  EXPECT_FALSE(run.Active("pfb_Result/Next"));

  Escape(run);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_TRUE(run.Active("pfb_Result/Next")) << "closing it still calls back";
  Escape(run);
  run.Frames(6);
  EXPECT_TRUE(run.ui().pfb_Home->IsVisible());
  EXPECT_FALSE(message.isOpen()) << "no message is left over the home screen";
  EXPECT_EQ(run.progress().HintNum(), 8);
}

TEST(BackKey, LeavesARewardedAdEarlyWithoutTheReward) {
  UiRun run;
  Escape(run);
  run.progress().SetHintNum(0);
  run.Seconds(2);  // the local ad network has loaded its ads
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
  ASSERT_TRUE(run.Click("pfb_Gameplay/HintPanel/Box/WatchAd"));
  run.Frames(2);
  ASSERT_TRUE(run.Active("AdRewarded")) << "the rewarded ad is showing";
  Escape(run);
  run.Seconds(6);
  EXPECT_FALSE(run.Active("AdRewarded"));
  EXPECT_EQ(run.progress().HintNum(), 0) << "left before the end: no reward";
  EXPECT_TRUE(run.Active("pfb_Gameplay/HintPanel")) << "the ad was the topmost popup";
  Escape(run);
  EXPECT_FALSE(run.Active("pfb_Gameplay/HintPanel"));
}

}  // namespace
}  // namespace uitest
