// Each popup shows only what is true of it: a reward message shows the hints it gives and no
// badge left over from a question, the skip offer shows the skip arrow and its 5, a question
// without a number shows neither, and the hint panel's title follows the hint count.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "game/persistence/player_data.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/hint_panel.h"
#include "game/ui/perfect_reward_panel.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

using piecewise::DialogManager;

// What a dialog shows besides its text.
struct Shows {
  bool icon;
  bool badge;   // the round number badge of a question
  bool number;  // the count beside a reward message's icon
};

void ExpectShows(const DialogManager& dialog, Shows want) {
  EXPECT_EQ(dialog.iconImage->gameObject().activeSelf(), want.icon) << "icon";
  EXPECT_EQ(dialog.hintNum->activeSelf(), want.badge) << "badge";
  EXPECT_EQ(dialog.numText->gameObject().activeSelf(), want.number) << "number";
}

TEST(PopupContents, RewardMessagesShowTheirHintsAndNoStaleBadge) {
  UiRun run;
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
  DialogManager& dialog = *run.ui().pfb_RewardPanel->dialogManager;
  run.ui().pfb_RewardPanel->ShowPanel({});
  run.Seconds(1.1f);

  ASSERT_TRUE(run.Click("pfb_DialogReward/Panel/Box/Free/Claim"));
  ASSERT_TRUE(dialog.isOpen());
  EXPECT_EQ(dialog.messageText->text, piecewise::PerfectRewardPanel::kFreeHintsMessage);
  EXPECT_EQ(dialog.numText->text, "2");
  EXPECT_EQ(dialog.iconImage->sprite, dialog.hintSprite);
  ExpectShows(dialog, {.icon = true, .badge = false, .number = true});
  ASSERT_TRUE(run.Click("pfb_DialogReward/Dialog/Box/Ok"));
  run.Seconds(1);

  GenerousAds ads;
  ASSERT_TRUE(run.Click("pfb_DialogReward/Panel/Box/WatchAd/Watch"));
  ASSERT_TRUE(dialog.isOpen());
  EXPECT_EQ(dialog.messageText->text, piecewise::PerfectRewardPanel::kAdHintsMessage);
  EXPECT_EQ(dialog.numText->text, "6");
  ExpectShows(dialog, {.icon = true, .badge = false, .number = true});
}

TEST(PopupContents, TheSkipOfferShowsTheSkipArrowAndAPlainQuestionShowsNoIcon) {
  UiRun run;
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
  run.progress().SetSkipNum(0);
  run.progress().SetHightestLevelChapter01(0);
  DialogManager& dialog = *run.ui().pfb_Gameplay->DialogManager;

  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Skip"));
  ASSERT_TRUE(dialog.isOpen());
  EXPECT_EQ(dialog.questText->text, piecewise::pfb_Gameplay::kSkipOffer);
  EXPECT_EQ(dialog.iconImage->sprite, dialog.skipSprite) << "not the hint bulb";
  EXPECT_NE(dialog.skipSprite, dialog.hintSprite);
  ExpectShows(dialog, {.icon = true, .badge = true, .number = false});
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Cancel"));

  // The column-sorting puzzle's hint question has no number to show.
  dialog.ShowDialog(
      "Use a hint?", [](piecewise::DialogResult) {}, false);
  ExpectShows(dialog, {.icon = false, .badge = false, .number = false});
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Cancel"));

  // A hint question after the skip offer shows the bulb again.
  dialog.ShowDialog(
      "Use a hint?", [](piecewise::DialogResult) {}, true);
  EXPECT_EQ(dialog.iconImage->sprite, dialog.hintSprite);
}

TEST(PopupContents, TheHintPanelTitleSaysOutOfHintsOnlyWhileThereAreNone) {
  UiRun run;
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
  run.progress().SetHintNum(0);
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
  ASSERT_TRUE(run.Active("pfb_Gameplay/HintPanel"));
  const piecewise::HintPanel& panel = *run.ui().pfb_Gameplay->hintPanel;
  EXPECT_EQ(panel.titleTxt->text, piecewise::HintPanel::kOutOfHintsTitle);
  {
    GenerousAds ads;
    ASSERT_TRUE(run.Click("pfb_Gameplay/HintPanel/Box/WatchAd"));
    EXPECT_EQ(ads.shown, 1);
  }
  EXPECT_EQ(panel.hintTxt->text, "2");
  EXPECT_EQ(panel.titleTxt->text, piecewise::HintPanel::kHintsReadyTitle);
  ASSERT_TRUE(run.Click("pfb_Gameplay/HintPanel/Box/Close"));
  // Both hints spent: the panel opens out of hints again.
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
  ASSERT_TRUE(run.Click("pfb_Gameplay/BottomBar/Hint"));
  ASSERT_TRUE(run.Active("pfb_Gameplay/HintPanel"));
  EXPECT_EQ(panel.titleTxt->text, piecewise::HintPanel::kOutOfHintsTitle);
}

}  // namespace
}  // namespace uitest
