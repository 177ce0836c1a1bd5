#pragma once
// Which side of which contact has been told that the contact began: a side hears a contact
// end only after it heard it begin, so that counting enters and exits always comes out
// even, whatever was destroyed or switched off in between. Keys are directed: the side
// told, then the collider it was told about (both by their physics ids).

#include <cstdint>
#include <unordered_set>

namespace engine {

class ContactLedger {
 public:
  bool Told(std::uint32_t side, std::uint32_t other) const {
    return told_.contains(Key(side, other));
  }
  void Tell(std::uint32_t side, std::uint32_t other) { told_.insert(Key(side, other)); }
  void Forget(std::uint32_t side, std::uint32_t other) { told_.erase(Key(side, other)); }
  // Everything told to or about a collider that has gone.
  void ForgetCollider(std::uint32_t id);
  std::size_t size() const { return told_.size(); }

 private:
  static std::uint64_t Key(std::uint32_t side, std::uint32_t other) {
    return (static_cast<std::uint64_t>(side) << 32) | other;
  }
  std::unordered_set<std::uint64_t> told_;
};

}  // namespace engine
