#include "game/ui/back_key.h"

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/services/ad_service.h"
#include "engine/ui/button.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/hint_panel.h"
#include "game/ui/home_screen.h"
#include "game/ui/perfect_reward_panel.h"
#include "game/ui/result_screen.h"
#include "game/ui/review_prompt.h"
#include "game/ui/screen_access.h"
#include "game/ui/settings_screen.h"
#include "game/ui/ui_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(BackKey)

namespace {

using Outcome = BackKey::Outcome;

// Presses a button the way a touch would, if a touch could: shown and interactable.
bool Press(const engine::Ref<engine::Button>& button) {
  if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable())
    return false;
  button->onClick.Invoke();
  return true;
}

Outcome Close(const engine::Ref<engine::Button>& button) {
  return Press(button) ? Outcome::ClosedPopup : Outcome::Kept;
}

}  // namespace

void BackKey::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  engine::Log::Info(std::string("Escape: ") + ToString(Back()));
}

BackKey::Outcome BackKey::Back() {
  if (engine::Runtime::HasCurrent())
    if (auto* ads = engine::Runtime::Current().service<engine::AdService>();
        ads && ads->DismissFullScreenAd())
      return Outcome::ClosedAd;
  UIManager* ui = Screens();
  if (!ui) return Outcome::Nothing;
  pfb_Result* result = ui->pfb_Result.get();
  pfb_Gameplay* gameplay = ui->pfb_Gameplay.get();

  if (result && result->reviewPrompt && result->reviewPrompt->isOpen())
    return Close(result->reviewPrompt->laterBtn);
  if (gameplay && gameplay->DialogOpen()) {
    DialogManager& dialog = *gameplay->DialogManager;
    return Press(dialog.cancelBtn) || Press(dialog.okBtn) ? Outcome::ClosedPopup : Outcome::Kept;
  }
  if (ui->pfb_RewardPanel && ui->pfb_RewardPanel->isOpen())
    return Close(ui->pfb_RewardPanel->closeBtn);
  if (ui->pfb_Settings && ui->pfb_Settings->IsVisible()) return Close(ui->pfb_Settings->btnClose);
  if (gameplay && gameplay->IsVisible()) {
    if (gameplay->hintPanel && gameplay->hintPanel->gameObject().activeSelf())
      return Close(gameplay->closeHintBtn);
    return Press(gameplay->btnHome) ? Outcome::WentHome : Outcome::Kept;
  }
  if (result && result->IsVisible()) {
    result->OnHome();
    return Outcome::WentHome;
  }
  return Outcome::Nothing;
}

const char* ToString(BackKey::Outcome outcome) {
  switch (outcome) {
    case Outcome::ClosedAd:
      return "closed the ad";
    case Outcome::ClosedPopup:
      return "closed the popup";
    case Outcome::WentHome:
      return "went to the home screen";
    case Outcome::Kept:
      return "the popup stays until it is answered";
    case Outcome::Nothing:
      return "nothing to close";
  }
  return "nothing to close";
}

}  // namespace piecewise
