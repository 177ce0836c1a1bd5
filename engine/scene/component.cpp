/*
 * Connects a component to the shared services: its name comes from TypeRegistry, changes of its
 * enabled flag go to the current World, and its routines run on the current RoutineScheduler with
 * the component as owner.
 */
#include "engine/scene/component.h"

#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"

namespace engine {

const std::string& Component::TypeName() const {
  static const std::string kUnregistered = "Component";
  const TypeInfo* info = TypeRegistry::Get().Of(*this);
  return info ? info->name : kUnregistered;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without an owner only the flag is stored, and no world is needed.
  if (owner_) World::Current().NotifyEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return RoutineScheduler::Current().Start(std::move(routine), this);
}

void Component::StopAllRoutines() { RoutineScheduler::Current().StopAll(this); }

}  // namespace engine
