/*
 * Registers the component; on waking it has the world move its object's whole root.
 */
#include "engine/scene/survive_scene_loads.h"

#include "engine/scene/field_registry.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SurviveSceneLoads)

void SurviveSceneLoads::Awake() { World::Current().MarkSurviveSceneLoads(gameObject()); }

}  // namespace engine
