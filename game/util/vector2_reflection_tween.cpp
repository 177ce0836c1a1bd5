/*
 * Registers the 2D vector tween as a component; its behaviour lives in headers.
 */
#include "game/util/vector2_reflection_tween.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Vector2ReflectionTween)

}  // namespace piecewise
