#include "engine/ui/button.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_hit_test.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button)

namespace {
Button::Feedback& ClickFeedback() {
  static Button::Feedback feedback;
  return feedback;
}
}  // namespace

Button::Feedback Button::SetClickFeedback(Feedback feedback) {
  return std::exchange(ClickFeedback(), std::move(feedback));
}

void Button::ClickFeedbackNow() {
  // A copy: the feedback may set another while it runs.
  if (Feedback feedback = ClickFeedback()) feedback();
}

void Button::Click() {
  ClickFeedbackNow();
  onClick.Invoke();
}

void Button::OnPointerDown() {
  if (pressed_ || !IsInteractable()) return;
  pressed_ = true;
  restScale_ = gameObject().localScale();
  gameObject().SetLocalScale(restScale_ * kPressedScale);
}

void Button::OnPointerUp() {
  if (!pressed_) return;
  Release();
  // A press that slid off the button before letting go is no click.
  if (IsInteractable() && IsPointerOver(gameObject(), Input::mousePosition())) Click();
}

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  // Leave the scale alone if something else (a tween) changed it meanwhile.
  if (gameObject().localScale() == restScale_ * kPressedScale)
    gameObject().SetLocalScale(restScale_);
}

}  // namespace engine
