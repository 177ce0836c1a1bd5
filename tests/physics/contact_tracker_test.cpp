// What began, stayed and ended between two sets of touching pairs.

#include "engine/physics/contact_tracker.h"

#include <gtest/gtest.h>

namespace physicstest {
namespace {

using Keys = std::vector<std::uint64_t>;

TEST(ContactTracker, SplitsEachStepIntoBeganStayedAndEnded) {
  struct StepCase {
    Keys touching;  // unsorted, with repeats from shapes of several pieces
    Keys began, stayed, ended;
  };
  const std::vector<StepCase> steps{
      {{5, 3, 5}, {3, 5}, {}, {}},
      {{3, 9, 5, 9}, {9}, {3, 5}, {}},
      {{9}, {}, {9}, {3, 5}},
      {{}, {}, {}, {9}},
      {{}, {}, {}, {}},
  };
  engine::ContactTracker tracker;
  engine::ContactTracker::Changes changes;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Keys touching = steps[i].touching;
    tracker.Update(touching, changes);
    EXPECT_EQ(changes.began, steps[i].began) << "step " << i;
    EXPECT_EQ(changes.stayed, steps[i].stayed) << "step " << i;
    EXPECT_EQ(changes.ended, steps[i].ended) << "step " << i;
  }
}

}  // namespace
}  // namespace physicstest
