/*
 * Walks the previous and the current sorted keys side by side: {1, 2} followed by {2, 3} gives 1
 * ended, 2 stayed, 3 began.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::Update(std::vector<std::uint64_t>& touching, Changes& out) {
  out.Clear();
  // The walk needs sorted keys without repeats; a doubled key would count as stayed and then as
  // began.
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  auto before = touching_.begin();
  auto now = touching.begin();
  while (before != touching_.end() || now != touching.end()) {
    if (now == touching.end() || (before != touching_.end() && *before < *now)) {
      out.ended.push_back(*before++);
    } else if (before == touching_.end() || *now < *before) {
      out.began.push_back(*now++);
    } else {
      out.stayed.push_back(*now++);
      ++before;
    }
  }
  // The caller's vector is left holding the previous step's pairs.
  touching_.swap(touching);
}

}  // namespace engine
