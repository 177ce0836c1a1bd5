#include "engine/physics/trigger_delivery.h"

#include <memory>

#include "engine/physics/collider2d.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

void Call(Component& receiver, TriggerPhase phase, Collider2D& other) {
  switch (phase) {
    case TriggerPhase::Enter:
      receiver.OnTriggerEnter2D(other);
      break;
    case TriggerPhase::Stay:
      receiver.OnTriggerStay2D(other);
      break;
    case TriggerPhase::Exit:
      receiver.OnTriggerExit2D(other);
      break;
  }
}

void SendToObject(TriggerPhase phase, Collider2D& self, Collider2D& other,
                  std::vector<std::shared_ptr<Component>>& receivers) {
  if (self.IsDestroyed() || self.gameObject().IsDestroyed()) return;
  const auto& components = self.gameObject().components();
  receivers.assign(components.begin(), components.end());
  for (auto& receiver : receivers) {
    if (self.IsDestroyed() || other.IsDestroyed()) break;  // the contact is gone
    if (!receiver->IsDestroyed()) Call(*receiver, phase, other);
  }
}

// Strong for the length of one event, so that an immediate destroy inside a callback
// cannot free a collider that is still being named.
std::shared_ptr<Collider2D> Hold(const Ref<Collider2D>& handle) {
  auto strong = handle.weak().lock();
  if (!strong || strong->IsDestroyed()) return nullptr;
  return std::static_pointer_cast<Collider2D>(strong);
}

}  // namespace

void DeliverTriggerEvents(const std::vector<TriggerEvent>& events) {
  std::vector<std::shared_ptr<Component>> receivers;
  for (const TriggerEvent& event : events) {
    auto a = Hold(event.a);
    auto b = Hold(event.b);
    if (!a || !b) continue;
    SendToObject(event.phase, *a, *b, receivers);
    SendToObject(event.phase, *b, *a, receivers);
  }
}

}  // namespace engine
