#include "game/minigames/torn_paper/minigame01_tutorial.h"

#include "engine/scene/world.h"
#include "game/core/tutorial_controller.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame01_Tutorial)

void Minigame01_Tutorial::Update() {
  // The press that closes a popup over the level is no touch of the level.
  if (!TutorialController::PressedOnLevel(*this)) return;
  ++touchCount;
  if (touchCount > countTouchDestroy) engine::World::Current().Destroy(gameObject());
}

}  // namespace piecewise
