#include "game/core/tutorial_controller.h"

#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(TutorialController)

bool TutorialController::PressedOnLevel(const engine::Component& level) {
  if (!engine::Input::GetMouseButtonDown()) return false;
  const engine::PointerRouter* router = engine::PointerRouter::Current();
  if (!router || !router->pressedUi()) return true;
  // A control of the level's own scene is the level; the screens live in another.
  const engine::GameObject* pressed = router->pressedObject();
  return !pressed || pressed->scene() == level.gameObject().scene();
}

}  // namespace piecewise
