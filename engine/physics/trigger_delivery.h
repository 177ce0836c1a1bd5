#pragma once
// Hands trigger contacts to the objects. Each event goes to every component of both
// colliders' objects (enabled or not, so that a switched-off script can still notice
// what touches it), each time naming the other collider. The events of a step are taken
// as a snapshot of weak handles before the first call, so a callback may destroy,
// disable or move anything: a component destroyed meanwhile gets no further calls, and an
// event whose collider has been destroyed is dropped for both sides.

#include <vector>

#include "engine/scene/ref.h"

namespace engine {

class Collider2D;

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
  TriggerPhase phase;
  Ref<Collider2D> a, b;
};

void DeliverTriggerEvents(const std::vector<TriggerEvent>& events);

}  // namespace engine
