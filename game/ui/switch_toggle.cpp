/*
 * Slides a handle and swaps the background when the toggle changes. Awake records the handle's
 * authored place, and OnSwitch derives both ends from it.
 */
#include "game/ui/switch_toggle.h"

#include "engine/tween/tween.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(SwitchToggle)

void SwitchToggle::Awake() {
  if (uiHandleRectTransform) handlePosition = uiHandleRectTransform->anchoredPosition();
  if (toggle) listener_ = toggle->onValueChanged.AddListener([this](bool on) { OnSwitch(on); });
}

void SwitchToggle::OnDestroy() {
  // A listener_ of 0 means Awake added none, so there is nothing to remove.
  if (toggle && listener_) toggle->onValueChanged.RemoveListener(listener_);
}

void SwitchToggle::OnSwitch(bool on) {
  if (uiHandleRectTransform) {
    // Stopped where it is, so a quick second press reverses from the current place.
    engine::Tween::KillAll(*uiHandleRectTransform, /*complete=*/false);
    // With an authored place of (-30, 0), off slides to (-30, 0) and on to (30, 0).
    const engine::Vec2 to =
        on ? engine::Vec2{-handlePosition.x, -handlePosition.y} : handlePosition;
    engine::Tween::AnchoredPosition(*uiHandleRectTransform, to, kSlideSeconds)
        .SetEase(engine::Ease::InOutBack);
  }
  if (backgroundImage) backgroundImage->sprite = on ? sprOn : sprOff;
}

}  // namespace piecewise
