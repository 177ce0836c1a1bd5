/*
 * Registers the marker component that ties a copy to its pool.
 */
#include "game/util/pool_identify.h"

#include "engine/scene/field_registry.h"

namespace piecewise::Core::Pool {

ENGINE_REGISTER_COMPONENT(PoolIdentify)

}  // namespace piecewise::Core::Pool
