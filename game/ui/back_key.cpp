#include "game/ui/back_key.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/services/ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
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

// A dialog is answered the way its cancel would answer it, or else acknowledged.
Outcome Answer(DialogManager& dialog) {
  return Press(dialog.cancelBtn) || Press(dialog.okBtn) ? Outcome::ClosedPopup : Outcome::Kept;
}

struct OpenPopup {
  const engine::GameObject* object;  // what the player sees of it
  std::function<Outcome()> close;
};

// Every popup open now, whichever screen owns it.
std::vector<OpenPopup> OpenPopups(UIManager& ui) {
  std::vector<OpenPopup> open;
  const auto addDialog = [&open](const engine::Ref<DialogManager>& dialog) {
    if (dialog && dialog->isOpen())
      open.push_back(
          {&dialog->gameObject(), [d = dialog] { return d ? Answer(*d) : Outcome::Kept; }});
  };
  const auto addButton = [&open](const engine::GameObject& object,
                                 const engine::Ref<engine::Button>& button) {
    open.push_back({&object, [button] { return Close(button); }});
  };
  if (pfb_Gameplay* gameplay = ui.pfb_Gameplay.get()) {
    addDialog(gameplay->DialogManager);
    if (gameplay->IsVisible() && gameplay->hintPanel &&
        gameplay->hintPanel->gameObject().activeSelf())
      addButton(gameplay->hintPanel->gameObject(), gameplay->closeHintBtn);
  }
  if (pfb_Result* result = ui.pfb_Result.get();
      result && result->reviewPrompt && result->reviewPrompt->isOpen())
    addButton(result->reviewPrompt->gameObject(), result->reviewPrompt->laterBtn);
  if (PerfectRewardPanel* reward = ui.pfb_RewardPanel.get()) {
    addDialog(reward->dialogManager);
    if (reward->isOpen()) addButton(*reward->panel, reward->closeBtn);
  }
  if (pfb_Settings* settings = ui.pfb_Settings.get(); settings && settings->IsVisible())
    addButton(settings->gameObject(), settings->btnClose);
  return open;
}

// Where an object is drawn: its canvas's sorting order, then its place in the hierarchy
// (later is drawn over earlier, a child over its parent).
std::vector<int> DrawRank(const engine::GameObject& object) {
  std::vector<int> rank;
  for (const engine::GameObject* o = &object; o; o = o->parent()) rank.push_back(o->SiblingIndex());
  const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
  rank.push_back(canvas ? canvas->sortingOrder : 0);
  std::reverse(rank.begin(), rank.end());
  return rank;
}

const OpenPopup* Topmost(const std::vector<OpenPopup>& open) {
  const OpenPopup* top = nullptr;
  std::vector<int> topRank;
  for (const OpenPopup& popup : open) {
    std::vector<int> rank = DrawRank(*popup.object);
    if (!top || topRank < rank) {
      top = &popup;
      topRank = std::move(rank);
    }
  }
  return top;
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

  const std::vector<OpenPopup> open = OpenPopups(*ui);
  if (const OpenPopup* top = Topmost(open)) return top->close();
  if (gameplay && gameplay->IsVisible())
    return Press(gameplay->btnHome) ? Outcome::WentHome : Outcome::Kept;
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
