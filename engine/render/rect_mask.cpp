/*
 * Registers RectMask as a component; DrawListBuilder does the clipping.
 */
#include "engine/render/rect_mask.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask)

}  // namespace engine
