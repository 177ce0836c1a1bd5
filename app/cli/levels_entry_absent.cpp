/*
 * Answers the levels command with a refusal on stderr and kExitUsage, whatever the arguments, and
 * adds nothing to the help text.
 */
#include "app/cli/levels_entry.h"

#include <cstdio>

#include "app/runner/run_status.h"

namespace piecewise {

int RunLevels(const std::vector<std::string>&, const ContentFinder&) {
  std::fputs(
      "piecewise: the level tools are not part of an installed game; build Piecewise from its "
      "source to make or check levels\n",
      stderr);
  return kExitUsage;
}

std::string LevelsUsage() {
  return {};
}

}  // namespace piecewise
