#include "game/ui/backdrop_close.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_hit_test.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(BackdropClose)

void BackdropClose::OnPointerDown() {
  pressed_ = true;
}

void BackdropClose::OnPointerUp() {
  if (!pressed_) return;
  pressed_ = false;
  // Like a button: a press that slid off the backdrop (onto the box) before letting go
  // closes nothing.
  if (!engine::IsPointerOver(gameObject(), engine::Input::mousePosition())) return;
  if (!closeBtn || !closeBtn->gameObject().activeInHierarchy() || !closeBtn->IsInteractable())
    return;
  closeBtn->Click();
}

}  // namespace piecewise
