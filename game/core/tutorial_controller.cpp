#include "game/core/tutorial_controller.h"

#include "engine/scene/field_registry.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(TutorialController)

}  // namespace piecewise
