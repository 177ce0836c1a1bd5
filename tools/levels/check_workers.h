#pragma once
// Checking levels side by side: each level is checked in a worker process of its own
// share, since a check runs a whole game with its process-wide state. The outcomes come
// back in the order of the levels, whatever order the workers finish in; a worker that
// dies takes only its unfinished levels with it, each reported as failed.

#include <functional>
#include <string>
#include <vector>

namespace piecewise::levels {

struct CheckOutcome {
  bool ok = false;
  std::string text;  // the check's line, or its error
};

// jobs: worker processes (0: one a processor, never more than there are levels; 1: every
// level in this process, one after another).
std::vector<CheckOutcome> RunChecks(const std::vector<std::string>& levels, int jobs,
                                    const std::function<CheckOutcome(const std::string&)>& check);

}  // namespace piecewise::levels
