/*
 * Registers with the engine the graphic whose Populate adds nothing.
 */
#include "game/ui/empty4raycast.h"

namespace piecewise {
ENGINE_REGISTER_COMPONENT(Empty4Raycast)
}  // namespace piecewise
