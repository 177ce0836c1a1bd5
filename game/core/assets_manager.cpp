/*
 * Registers AssetsManager with the engine as a component.
 */
#include "game/core/assets_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(AssetsManager)

}  // namespace piecewise
