/*
 * Climbs the parent chain and stops at the first inactive or destroyed object.
 */
#include "engine/scene/first_active_of_type.h"

namespace engine {

bool ActiveAlongTheWay(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (!o->activeSelf() || o->IsDestroyed()) return false;
  return true;
}

}  // namespace engine
