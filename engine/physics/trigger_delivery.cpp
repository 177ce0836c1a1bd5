#include "engine/physics/trigger_delivery.h"

#include <memory>

#include "engine/physics/collider2d.h"
#include "engine/physics/contact_ledger.h"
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

// A side that may still hear this step's contacts.
bool Listening(const TriggerSide& side, const Collider2D& self) {
  if (self.IsDestroyed() || self.gameObject().IsDestroyed()) return false;
  return !side.live || self.isActiveAndEnabled();
}

// Whether the contact reaches this side, and as what; notes it in the ledger.
bool Admit(TriggerPhase& phase, const TriggerSide& self, const TriggerSide& other,
           ContactLedger& ledger) {
  switch (phase) {
    case TriggerPhase::Enter:
      // Told before and never told of the end (it was switched off then): still inside.
      if (ledger.Told(self.id, other.id)) return false;
      ledger.Tell(self.id, other.id);
      return true;
    case TriggerPhase::Stay:
      if (!ledger.Told(self.id, other.id)) {
        ledger.Tell(self.id, other.id);
        phase = TriggerPhase::Enter;
      }
      return true;
    case TriggerPhase::Exit:
      if (!ledger.Told(self.id, other.id)) return false;
      ledger.Forget(self.id, other.id);
      return true;
  }
  return false;
}

void SendToSide(TriggerPhase phase, const TriggerSide& selfSide, Collider2D& self,
                const TriggerSide& otherSide, Collider2D& other, ContactLedger& ledger,
                std::vector<std::shared_ptr<Component>>& receivers) {
  if (!Listening(selfSide, self)) return;
  // Only the end of a contact is told about a collider that is gone.
  const bool ending = phase == TriggerPhase::Exit;
  if (!ending && other.IsDestroyed()) return;
  if (!Admit(phase, selfSide, otherSide, ledger)) return;
  const auto& components = self.gameObject().components();
  receivers.assign(components.begin(), components.end());
  for (auto& receiver : receivers) {
    if (!Listening(selfSide, self)) break;
    if (!ending && other.IsDestroyed()) break;  // the contact is gone
    if (!receiver->IsDestroyed()) Call(*receiver, phase, other);
  }
}

// Strong for the length of one event, so that an immediate destroy inside a callback
// cannot free a collider that is still being named. A destroyed collider is held too: the
// end of its contacts still names it.
std::shared_ptr<Collider2D> Hold(const Ref<Collider2D>& handle) {
  auto strong = handle.weak().lock();
  if (!strong) return nullptr;
  return std::static_pointer_cast<Collider2D>(strong);
}

}  // namespace

void DeliverTriggerEvents(const std::vector<TriggerEvent>& events, ContactLedger& ledger) {
  std::vector<std::shared_ptr<Component>> receivers;
  for (const TriggerEvent& event : events) {
    auto a = Hold(event.a.collider);
    auto b = Hold(event.b.collider);
    if (!a || !b) {
      if (event.phase == TriggerPhase::Exit) {
        ledger.Forget(event.a.id, event.b.id);
        ledger.Forget(event.b.id, event.a.id);
      }
      continue;
    }
    SendToSide(event.phase, event.a, *a, event.b, *b, ledger, receivers);
    SendToSide(event.phase, event.b, *b, event.a, *a, ledger, receivers);
  }
}

}  // namespace engine
