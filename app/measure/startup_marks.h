#pragma once
// The steps of a windowed start, each stamped with the wall clock as it ends, so that a
// measured run (PIECEWISE_MEASURE) can print where the time before the first frame goes:
// "measure startup_NAME MS" lines, in the order the steps were taken. Stamping is cheap
// and always on; only a measured run prints the stamps.

#include <string>
#include <utility>
#include <vector>

namespace piecewise {

// Stamps the end of the step `name` now (EpochMilliseconds()).
void MarkStartup(const char* name);

// The stamps so far, oldest first.
const std::vector<std::pair<std::string, double>>& StartupMarks();

}  // namespace piecewise
