/*
 * Flips the state when a press and its release both find the control interactable. SetIsOn stores
 * and shows the new state before telling the listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_hit_test.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle)

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->SetFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerDown() {
  pressed_ = IsInteractable();
}

void Toggle::OnPointerUp() {
  if (!pressed_) return;
  pressed_ = false;
  // Checked again because the group state or the pointer may have changed since the press. A hit
  // on a child of the toggle counts as well.
  if (IsInteractable() && IsPointerOver(gameObject(), Input::mousePosition())) {
    Button::ClickFeedbackNow();
    SetIsOn(!isOn_);
  }
}

}  // namespace engine
