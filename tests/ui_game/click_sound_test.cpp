// Every button of every screen and popup clicks: one UICLICK per press, whether a finger,
// a key or a popup's own shortcut (the back key, a press on the dimmed backdrop) pressed it,
// and none for a press that is no click.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/input/input.h"
#include "game/core/constant.h"
#include "game/persistence/player_data.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/perfect_reward_panel.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

int Clicks() {
  int n = 0;
  for (const engine::AudioRequest& r : engine::AudioLog::Entries())
    n += r.kind == engine::AudioRequest::Kind::Play && r.clip == "ui_click";
  return n;
}

struct Press {
  const char* what;
  std::function<void(UiRun&)> press;
  int clicks;
};

std::function<void(UiRun&)> Tap(const char* path) {
  return [path](UiRun& run) { ASSERT_TRUE(run.Click(path)) << path; };
}

// One walk through the screens and popups; each step is pressed once, then the click (a
// 0.04 s sound) is let finish so that the next one is heard on its own.
TEST(ClickSound, EveryPressOfEveryButtonClicksOnceAndOtherPressesDoNot) {
  UiRun run;
  run.progress().SetHintNum(0);
  // A player past the new player's grace, so that the skip brings a full-screen ad.
  piecewise::Constant::interMinWins = 0;
  piecewise::Constant::interMinSeconds = 0;
  const std::vector<Press> walk = {
      {"the first launch's OK", Tap("pfb_Gameplay/Dialog/Box/Ok"), 1},
      {"settings", Tap("pfb_Gameplay/TopBar/Settings"), 1},
      {"the vibration switch", Tap("pfb_Settings/Box/Vibration"), 1},
      {"a press on the settings' box", Tap("pfb_Settings/Box/Title"), 0},
      {"settings' close", Tap("pfb_Settings/Box/Close"), 1},
      {"hint with none left", Tap("pfb_Gameplay/BottomBar/Hint"), 1},
      {"the backdrop around the hint panel",
       [](UiRun& r) {
         r.HoldAt({100, 300});  // well outside the panel's box
         r.Frames(1);
       },
       1},
      {"hint again", Tap("pfb_Gameplay/BottomBar/Hint"), 1},
      {"Escape on the hint panel", [](UiRun& r) { r.Key(engine::Key::Escape); }, 1},
      {"skip", Tap("pfb_Gameplay/BottomBar/Skip"), 1},
      // The level after the skip opens with a full-screen ad.
      {"the ad's close", Tap("AdInterstitial/Panel/CloseButton"), 1},
      {"home", Tap("pfb_Gameplay/TopBar/Home"), 1},
      {"the home screen's settings", Tap("pfb_Home/Settings"), 1},
      {"Enter on the settings", [](UiRun& r) { r.Key(engine::Key::Enter); }, 1},
      {"chapter 2", Tap("pfb_Home/Chapter2"), 1},
      {"S", [](UiRun& r) { r.Key('s'); }, 1},
      {"back", Tap("pfb_Gameplay/TopBar/Back"), 1},
  };
  for (const Press& step : walk) {
    SCOPED_TRACE(step.what);
    const int before = Clicks();
    step.press(run);
    EXPECT_EQ(Clicks() - before, step.clicks);
    run.Seconds(0.4f);
  }
}

TEST(ClickSound, TheRewardPanelAndItsMessagesClickToo) {
  UiRun run;
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
  run.ui().pfb_RewardPanel->ShowPanel({});
  run.Seconds(1.1f);
  for (const char* path :
       {"pfb_DialogReward/Panel/Box/Free/Claim", "pfb_DialogReward/Dialog/Box/Ok"}) {
    SCOPED_TRACE(path);
    const int before = Clicks();
    ASSERT_TRUE(run.Click(path));
    EXPECT_EQ(Clicks() - before, 1);
    run.Seconds(0.2f);
  }
  run.Seconds(3.1f);
  const int before = Clicks();
  ASSERT_TRUE(run.Click("pfb_DialogReward/Panel/Box/Close"));
  EXPECT_EQ(Clicks() - before, 1);
}

}  // namespace
}  // namespace uitest
