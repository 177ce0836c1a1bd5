/*
 * Marks its object on waking to outlive scene loads, then checks for G on every update and logs
 * the first four characters of kBuild.
 */
#include "game/util/testing.h"

#include <string>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Testing)

void Testing::Awake() {
  engine::World::Current().MarkSurviveSceneLoads(gameObject());
}

void Testing::Update() {
  if (engine::Input::GetKeyDown('g')) engine::Log::Info(std::string(kBuild).substr(0, 4));
}

}  // namespace piecewise
