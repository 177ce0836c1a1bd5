/*
 * Registers the float tween as a component; the header holds its behaviour.
 */
#include "game/util/float_reflection_tween.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(FloatReflectionTween)

}  // namespace piecewise
