/*
 * Registers the component and wipes the store of whichever runtime is current at the call.
 */
#include "game/core/config_controller.h"

#include "engine/runtime.h"
#include "engine/scene/field_registry.h"
#include "engine/store/key_value_store.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(ConfigController)

void ConfigController::RemoveAllData() {
  engine::Runtime::Current().store().DeleteAll();
}

}  // namespace piecewise
