/*
 * Registers the Vector3ReflectionTween component with the engine through its registration macro.
 */
#include "game/util/vector3_reflection_tween.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Vector3ReflectionTween)

}  // namespace piecewise
