/*
 * Shows and hides a screen through the CanvasGroup found in Awake, leaving its object active.
 * Without that group, showing, hiding and SetInteractable do nothing and IsVisible answers false.
 */
#include "game/ui/ui_behavior.h"

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "game/ui/ui_manager.h"

namespace piecewise {

void UIBehavior::Awake() {
  CanvasComponent = gameObject().GetComponent<engine::CanvasGroup>();
  if (!CanvasComponent)
    engine::Log::Error("Screen " + gameObject().name() +
                       ": no CanvasGroup on its object; it cannot be shown or hidden");
  SetUpCamera();
}

void UIBehavior::SetUpCamera() {
  if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
    canvas->worldCamera = engine::Camera::main();
}

void UIBehavior::ActiveNormalPopup(bool active) {
  if (!CanvasComponent) return;
  CanvasComponent->alpha = active ? 1.0f : 0.0f;
  CanvasComponent->blocksRaycasts = active;
}

void UIBehavior::ActivePopup(bool) {
  // Opening is the only use; a false argument opens as well.
  if (UIManager* screens = UIManager::Instance()) screens->DeactivateAllPopup();
  // Must follow the call above, which hides this screen too if it is listed. The qualified call
  // skips derived overrides, so a class that extends ActiveNormalPopup has to repeat its addition
  // in ActivePopup.
  UIBehavior::ActiveNormalPopup(true);
}

void UIBehavior::SetInteractable(bool b) {
  if (CanvasComponent) CanvasComponent->interactable = b;
}

bool UIBehavior::IsVisible() const {
  return CanvasComponent && CanvasComponent->alpha > 0 && CanvasComponent->blocksRaycasts;
}

}  // namespace piecewise
