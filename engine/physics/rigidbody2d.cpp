/*
 * Registers Rigidbody2D as a component; its members are defined inline.
 */
#include "engine/physics/rigidbody2d.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody2D)

}  // namespace engine
