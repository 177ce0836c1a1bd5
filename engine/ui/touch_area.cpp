/*
 * Registers the component; its behaviour, an empty Populate, sits in the header.
 */
#include "engine/ui/touch_area.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TouchArea)

}  // namespace engine
