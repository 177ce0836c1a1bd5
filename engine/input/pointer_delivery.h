#pragma once
// Pointer events go to the active and enabled components of their receivers. The
// receivers of one event are taken as a snapshot before the first call, so a handler may
// destroy or disable anything: whatever is destroyed or switched off meanwhile is skipped.
//
// Receivers come object by object, nearest first, and an event stops at the first object
// that takes it: one with a component that overrides the hook (and does not pass it on by
// calling the default). Every component of that object hears it; objects further up do not.

#include <memory>
#include <vector>

#include "engine/input/pointer_event_data.h"

namespace engine {

class Component;
class GameObject;

// The components of each object, in the order the event is offered to them.
using PointerReceivers = std::vector<std::vector<std::shared_ptr<Component>>>;

// The target's components, then (withAncestors) those of each ancestor up to the root.
PointerReceivers ReceiversOf(GameObject& target, bool withAncestors);

void SendPointer(const PointerReceivers& receivers, void (Component::*hook)());
void SendPointer(const PointerReceivers& receivers,
                 void (Component::*hook)(const PointerEventData&), const PointerEventData& data);

}  // namespace engine
