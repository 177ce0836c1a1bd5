#include "engine/ui/button.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_hit_test.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button)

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
  if (IsInteractable() && IsPointerOver(gameObject(), Input::mousePosition())) onClick.Invoke();
}

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  // Leave the scale alone if something else (a tween) changed it meanwhile.
  if (gameObject().localScale() == restScale_ * kPressedScale)
    gameObject().SetLocalScale(restScale_);
}

}  // namespace engine
