/*
 * Drops a collider's keys from both halves: as the side told and as the subject.
 */
#include "engine/physics/contact_ledger.h"

namespace engine {

void ContactLedger::ForgetCollider(std::uint32_t id) {
  std::erase_if(told_, [id](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
  });
}

}  // namespace engine
