#pragma once
// Turns the set of touching pairs after each fixed step into what began, what went on and
// what ended since the step before. A pair is a 64-bit key of two collider ids; a pair
// that vanishes for any reason (moved apart, disabled, body removed, collider destroyed)
// counts as ended.

#include <cstdint>
#include <vector>

namespace engine {

class ContactTracker {
 public:
  struct Changes {
    std::vector<std::uint64_t> began, stayed, ended;  // each sorted by key
    void Clear() {
      began.clear();
      stayed.clear();
      ended.clear();
    }
  };

  // `touching` may be unsorted and hold repeats (a shape of several pieces); it is sorted
  // in place.
  void Update(std::vector<std::uint64_t>& touching, Changes& out);
  const std::vector<std::uint64_t>& touching() const { return touching_; }

 private:
  std::vector<std::uint64_t> touching_;  // sorted, unique
};

}  // namespace engine
