#pragma once
// Hands trigger contacts to the objects. Each event goes to every component of both
// colliders' objects (enabled or not, so that a switched-off script can still notice
// what touches it), each time naming the other collider. The events of a step are taken
// as a snapshot of weak handles before the first call, so a callback may destroy,
// disable or move anything:
//   - a destroyed collider's object is told nothing more, and a contact begun or going on
//     with a collider destroyed meanwhile is not delivered to the other side either; the
//     end of a contact is still delivered to the side that survives;
//   - an object whose collider was active and enabled when the step's contacts were taken
//     and is no longer (deactivated or switched off by a callback) gets nothing more in
//     that step; contacts it had not yet been told of reach it later, if at all;
//   - a side hears a contact end only if it heard it begin (see ContactLedger), and a side
//     that missed the beginning hears it begin at the next step the contact goes on.

#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

class Collider2D;
class ContactLedger;

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerSide {
  Ref<Collider2D> collider;  // may name a destroyed collider whose contacts are ending
  std::uint32_t id = 0;      // the collider's physics id
  bool live = false;         // active and enabled when the step's contacts were taken
};

struct TriggerEvent {
  TriggerPhase phase;
  TriggerSide a, b;
};

void DeliverTriggerEvents(const std::vector<TriggerEvent>& events, ContactLedger& ledger);

}  // namespace engine
