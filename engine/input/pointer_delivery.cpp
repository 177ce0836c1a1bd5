#include "engine/input/pointer_delivery.h"

#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// While a component is being offered an event: where the default hooks note that it
// passed the event on. A delivery started from inside a handler keeps a note of its own.
bool* g_passedOn = nullptr;

// Offers the event to one object's components; true when one of them took it.
template <class Call>
bool OfferTo(const std::vector<std::shared_ptr<Component>>& components, const Call& call) {
  bool taken = false;
  for (const auto& c : components) {
    if (!c->isActiveAndEnabled()) continue;
    bool passedOn = false;
    bool* outer = std::exchange(g_passedOn, &passedOn);
    call(*c);
    g_passedOn = outer;
    if (!passedOn) taken = true;
  }
  return taken;
}

template <class Call>
void Deliver(const PointerReceivers& receivers, const Call& call) {
  for (const auto& components : receivers)
    if (OfferTo(components, call)) return;
}

}  // namespace

void Component::PassPointerEventOn() {
  if (g_passedOn) *g_passedOn = true;
}

PointerReceivers ReceiversOf(GameObject& target, bool withAncestors) {
  PointerReceivers out;
  for (GameObject* o = &target; o; o = withAncestors ? o->parent() : nullptr)
    out.emplace_back(o->components().begin(), o->components().end());
  return out;
}

void SendPointer(const PointerReceivers& receivers, void (Component::*hook)()) {
  Deliver(receivers, [hook](Component& c) { (c.*hook)(); });
}

void SendPointer(const PointerReceivers& receivers,
                 void (Component::*hook)(const PointerEventData&), const PointerEventData& data) {
  Deliver(receivers, [hook, &data](Component& c) { (c.*hook)(data); });
}

}  // namespace engine
