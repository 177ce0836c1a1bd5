/*
 * Passes the levels command and its exit code straight through to the level tools, and supplies
 * its help lines.
 */
#include "app/cli/levels_entry.h"

#include "tools/levels/levels_command.h"

namespace piecewise {

int RunLevels(const std::vector<std::string>& args, const ContentFinder& findContent) {
  return levels::RunLevelsCommand(args, findContent);
}

std::string LevelsUsage() {
  // Ends with a newline because HelpText continues directly after it.
  return "  piecewise levels build|check [--only NAME] [--content DIR]\n"
         "                                         make the levels from their recipes, or win each\n"
         "                                         level headless (see piecewise levels --help)\n";
}

}  // namespace piecewise
