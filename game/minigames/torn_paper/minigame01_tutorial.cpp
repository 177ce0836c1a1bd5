#include "game/minigames/torn_paper/minigame01_tutorial.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame01_Tutorial)

void Minigame01_Tutorial::Update() {
  if (!engine::Input::GetMouseButtonDown()) return;
  ++touchCount;
  if (touchCount > countTouchDestroy) engine::World::Current().Destroy(gameObject());
}

}  // namespace piecewise
