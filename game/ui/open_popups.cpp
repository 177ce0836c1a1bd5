/*
 * Gathers the open popups from the screens that own them and finds the one drawn on top, so that a
 * key press can act on it. OpenPopups pairs each popup with two actions, and Topmost compares
 * their places in the drawing order. The two actions follow different rules: backing out uses
 * Press, which works even if something covers the button, while going on uses PressWhereTouchable,
 * which needs a hit test to reach it. Both report whether a button was really clicked.
 */
#include "game/ui/open_popups.h"

#include <algorithm>
#include <optional>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_hit_test.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/hint_panel.h"
#include "game/ui/perfect_reward_panel.h"
#include "game/ui/result_screen.h"
#include "game/ui/review_prompt.h"
#include "game/ui/settings_screen.h"
#include "game/ui/ui_manager.h"

namespace piecewise {
namespace {

// The walk starts at the object itself, so an object counts as within itself; a null object gives
// false.
bool Within(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

// Where an object is drawn: its canvas's sorting order, then its place in the hierarchy
// (later is drawn over earlier, a child over its parent).
std::vector<int> DrawRank(const engine::GameObject& object) {
  // Collected from the object up to its root with the canvas order last, then reversed so that the
  // most important number comes first. Canvas order 5, root index 0 and child index 2 give {5, 0,
  // 2}. The parent's {5, 0} is a prefix of that and compares as less, which puts the child on top.
  std::vector<int> rank;
  for (const engine::GameObject* o = &object; o; o = o->parent()) rank.push_back(o->SiblingIndex());
  const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
  rank.push_back(canvas ? canvas->sortingOrder : 0);
  std::reverse(rank.begin(), rank.end());
  return rank;
}

// A question is answered the way its cancel would answer it, a message acknowledged.
bool Dismiss(DialogManager& dialog) {
  // The second button is tried only if the first could not be pressed, so one call clicks at most
  // one button.
  return Press(dialog.cancelBtn) || Press(dialog.okBtn);
}
// A question is confirmed, a message acknowledged, as a touch would (not under an ad).
bool Accept(DialogManager& dialog) {
  return PressWhereTouchable(dialog.confirmBtn) || PressWhereTouchable(dialog.okBtn);
}

}  // namespace

bool Press(const engine::Ref<engine::Button>& button) {
  if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable())
    return false;
  button->Click();
  return true;
}

bool PressWhereTouchable(const engine::Ref<engine::Button>& button) {
  if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable())
    return false;
  // The button may have no point on the screen, and then a touch could not reach it either.
  const std::optional<engine::Vec2> centre = engine::ScreenPointOf(button->gameObject());
  if (!centre) return false;
  const engine::Graphic* hit = engine::HitTestUi(*centre);
  // The graphic that is hit may be a child of the button, such as its label, so descendants count
  // as the button.
  if (!hit || !Within(&hit->gameObject(), button->gameObject())) return false;
  button->Click();
  return true;
}

std::vector<OpenPopup> OpenPopups(UIManager& ui) {
  std::vector<OpenPopup> open;
  const auto addDialog = [&open](const engine::Ref<DialogManager>& dialog) {
    // The actions keep their own Ref to the dialog and test it when they run, since they may be
    // called after the dialog has gone.
    if (dialog && dialog->isOpen())
      open.push_back({&dialog->gameObject(), [d = dialog] { return d && Dismiss(*d); },
                      [d = dialog] { return d && Accept(*d); }});
  };
  const auto addButtons = [&open](const engine::GameObject& object,
                                  const engine::Ref<engine::Button>& close,
                                  std::function<bool()> goOn) {
    // The object is kept as a plain pointer, so the list is for use at once, while the popups
    // still exist.
    open.push_back({&object, [close] { return Press(close); }, std::move(goOn)});
  };
  const auto pressing = [](const engine::Ref<engine::Button>& button) {
    return [button] { return PressWhereTouchable(button); };
  };
  if (pfb_Gameplay* gameplay = ui.pfb_Gameplay.get()) {
    addDialog(gameplay->DialogManager);
    // The panel's own switch can stay on while the screen around it is hidden, so both are
    // checked.
    if (gameplay->IsVisible() && gameplay->hintPanel &&
        gameplay->hintPanel->gameObject().activeSelf())
      addButtons(gameplay->hintPanel->gameObject(), gameplay->closeHintBtn,
                 pressing(gameplay->hintPanel->watchAdsBtn));
  }
  if (pfb_Result* result = ui.pfb_Result.get();
      result && result->reviewPrompt && result->reviewPrompt->isOpen())
    addButtons(result->reviewPrompt->gameObject(), result->reviewPrompt->laterBtn,
               pressing(result->reviewPrompt->rateBtn));
  if (PerfectRewardPanel* reward = ui.pfb_RewardPanel.get()) {
    // The reward panel and its dialog can be listed together; Topmost then decides which of them a
    // key reaches.
    addDialog(reward->dialogManager);
    // Going on takes the free hints first, then leaves once the close button shows.
    if (reward->isOpen())
      addButtons(*reward->panel, reward->closeBtn, [r = engine::Ref<PerfectRewardPanel>(reward)] {
        return r && (PressWhereTouchable(r->clampBtn) || PressWhereTouchable(r->closeBtn));
      });
  }
  // Settings has nothing to confirm, so going on presses the same close button, but only where a
  // touch would reach it.
  if (pfb_Settings* settings = ui.pfb_Settings.get(); settings && settings->IsVisible())
    addButtons(settings->gameObject(), settings->btnClose, pressing(settings->btnClose));
  return open;
}

// The result points into the given list, so the list must outlive it and stay unchanged.
const OpenPopup* Topmost(const std::vector<OpenPopup>& open) {
  const OpenPopup* top = nullptr;
  std::vector<int> topRank;
  for (const OpenPopup& popup : open) {
    std::vector<int> rank = DrawRank(*popup.object);
    // Vectors compare number by number from the front, so the canvas order outweighs the
    // hierarchy. On equal ranks the earlier entry stays.
    if (!top || topRank < rank) {
      top = &popup;
      topRank = std::move(rank);
    }
  }
  return top;
}

}  // namespace piecewise
