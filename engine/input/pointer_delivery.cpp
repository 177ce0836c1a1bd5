#include "engine/input/pointer_delivery.h"

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

PointerReceivers ReceiversOf(GameObject& target, bool withAncestors) {
  PointerReceivers out;
  for (GameObject* o = &target; o; o = withAncestors ? o->parent() : nullptr)
    out.insert(out.end(), o->components().begin(), o->components().end());
  return out;
}

void SendPointer(const PointerReceivers& receivers, void (Component::*hook)()) {
  for (const auto& c : receivers)
    if (c->isActiveAndEnabled()) ((*c).*hook)();
}

void SendPointer(const PointerReceivers& receivers,
                 void (Component::*hook)(const PointerEventData&), const PointerEventData& data) {
  for (const auto& c : receivers)
    if (c->isActiveAndEnabled()) ((*c).*hook)(data);
}

}  // namespace engine
