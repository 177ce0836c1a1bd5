#pragma once
// Pointer events go to the active and enabled components of their receivers. The
// receivers of one event are taken as a snapshot before the first call, so a handler may
// destroy or disable anything: whatever is destroyed or switched off meanwhile is skipped.

#include <memory>
#include <vector>

#include "engine/input/pointer_event_data.h"

namespace engine {

class Component;
class GameObject;

using PointerReceivers = std::vector<std::shared_ptr<Component>>;

// The target's components, then (withAncestors) those of each ancestor up to the root.
PointerReceivers ReceiversOf(GameObject& target, bool withAncestors);

void SendPointer(const PointerReceivers& receivers, void (Component::*hook)());
void SendPointer(const PointerReceivers& receivers,
                 void (Component::*hook)(const PointerEventData&), const PointerEventData& data);

}  // namespace engine
