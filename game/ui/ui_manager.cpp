/*
 * Builds the screens and connects the puzzles' hint messages and questions to the gameplay dialog.
 * A static initialiser puts CreateScreens into StartupSeams for start-up to call. CreateScreens
 * makes a holder object, lets Initialize build the screens on it, and connects the hints only once
 * that has succeeded; otherwise the levels run on FirstLevelStarter alone. made_ records every
 * instantiated root so that a partial build can be undone.
 */
#include "game/ui/ui_manager.h"

#include "game/core/startup_seams.h"
#include "game/levels/first_level_starter.h"
#include "game/minigames/contract/hint_message_sink.h"
#include "game/minigames/contract/hint_question.h"
#include "game/ui/back_key.h"
#include "game/ui/desktop_keys.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/home_screen.h"
#include "game/ui/perfect_reward_panel.h"
#include "game/ui/result_screen.h"
#include "game/ui/settings_screen.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(UIManager)

bool UIManager::Initialize() {
  // Each screen is made only if the one before it succeeded, so a single test of pfb_Settings at
  // the end covers the whole chain. The types are qualified because the members of the same name
  // hide them.
  pfb_Home = InstantiateAndSetExistUIByName<piecewise::pfb_Home>("pfb_Home");
  if (pfb_Home) pfb_Result = InstantiateAndSetExistUIByName<piecewise::pfb_Result>("pfb_Result");
  if (pfb_Result)
    pfb_Gameplay = InstantiateAndSetExistUIByName<piecewise::pfb_Gameplay>("pfb_Gameplay");
  if (pfb_Gameplay)
    pfb_RewardPanel = InstantiateAndSetExistUIByName<PerfectRewardPanel>("pfb_DialogReward");
  if (pfb_RewardPanel)
    pfb_Settings = InstantiateAndSetExistUIByName<piecewise::pfb_Settings>("pfb_Settings");
  if (!pfb_Settings) {
    DestroyMade();
    return false;
  }
  // The canvas groups were found when the screens were made, so they can be hidden now. pfb_Home
  // is left as it was made.
  pfb_Result->ActiveNormalPopup(false);
  pfb_Gameplay->ActiveNormalPopup(false);
  pfb_Settings->ActiveNormalPopup(false);
  return true;
}

void UIManager::DeactivateAllPopup() {
  // The list holds a null entry for a component that is not a UIBehavior, so the check is needed
  // even when every screen is alive.
  for (const auto& screen : listPopup)
    if (screen) screen->ActiveNormalPopup(false);
}

// A root enters made_ before its component is looked up, so a template lacking the component is
// removed as well.
void UIManager::DestroyMade() {
  // Nothing half-made stays behind: a screen without its partners would catch touches.
  for (const auto& object : made_)
    if (object) engine::World::Current().Destroy(*object, /*immediate=*/true);
  made_.clear();
  listPopup.clear();
  pfb_Home = nullptr;
  pfb_Result = nullptr;
  pfb_Gameplay = nullptr;
  pfb_Settings = nullptr;
  pfb_RewardPanel = nullptr;
}

namespace {

// Without screens the levels still start and follow each other.
void PlayWithoutScreens() {
  engine::World::Current().CreateObject("FirstLevelStarter").AddComponent<FirstLevelStarter>();
}

engine::Ref<UIManager> CreateScreens() {
  // A content folder with no screens at all (a tool's or a test's) runs without them.
  if (!engine::TemplateLibrary::Exists("pfb_Home")) {
    engine::Log::Info("Start-up: this content has no screen templates; no UIManager is created");
    PlayWithoutScreens();
    return nullptr;
  }
  engine::GameObject& holder = engine::World::Current().CreateObject("UIManager");
  UIManager* screens = holder.AddComponent<UIManager>();
  holder.AddComponent<BackKey>();
  holder.AddComponent<DesktopKeys>();
  if (!screens || !screens->Initialize()) {
    engine::Log::Error("Start-up: the screens could not be made; the game runs without them");
    // Initialize has already removed its own screens; this takes away the manager and the key
    // handlers that share the holder.
    engine::World::Current().Destroy(holder, /*immediate=*/true);
    PlayWithoutScreens();
    return nullptr;
  }
  engine::Log::Info("Start-up: the UIManager made the five screens");
  // No null check is needed, because Initialize returns true only when every screen was made.
  engine::Ref<DialogManager> dialog = screens->pfb_Gameplay->DialogManager;
  // The puzzles' messages go back to the log when this run's dialog is gone.
  static bool quitHookAdded = false;
  // The hook is added once per process, however often CreateScreens runs.
  if (!quitHookAdded) {
    quitHookAdded = true;
    engine::World::AddQuitHook([] { HintMessageSink::Set({}); });
  }
  if (dialog)
    HintMessageSink::Set([dialog](const std::string& message) {
      if (dialog)
        dialog->ShowMessage(message);
      else
        engine::Log::Info("Hint message with no dialog to show it: " + message);
    });
  if (dialog)
    // A hint that asks first (the column-sorting puzzle) waits for the player's answer.
    HintQuestion::Set(
        [dialog](const std::string& question, HintQuestion::Answer answer, bool showNumber) {
          if (!dialog) {
            engine::Log::Warning("No dialog to ask \"" + question + "\"; taken as cancelled");
            // The question's callback is answered even without a dialog, so whoever asked is not
            // left waiting.
            answer(HintAnswer::CANCEL);
            return;
          }
          dialog->ShowDialog(
              question,
              [answer](DialogResult result) {
                // Any result other than OK counts as a cancel.
                answer(result == DialogResult::OK ? HintAnswer::OK : HintAnswer::CANCEL);
              },
              showNumber);
        });
  return screens;
}

// Nothing reads this constant; its initialiser runs for its effect during static initialisation,
// before main's start-up code needs the function.
[[maybe_unused]] const bool kScreensSeamFilled = [] {
  StartupSeams::Get().createUIManager = CreateScreens;
  return true;
}();

}  // namespace
}  // namespace piecewise
