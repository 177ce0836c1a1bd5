#include "app/cli/levels_entry.h"

#include "app/paths/content_root.h"
#include "tools/levels/levels_command.h"

namespace piecewise {

// The level tools read their own arguments, and find the content as every command does.
int RunLevels(const std::vector<std::string>& args, const char* argv0) {
  auto findContent = [argv0](const std::filesystem::path& given, std::string* why) {
    ContentSearch found = FindContentRoot(given, ExecutablePath(argv0));
    if (why) *why = found.error;
    return found.path;
  };
  return levels::RunLevelsCommand({args.begin() + 1, args.end()}, findContent);
}

std::string LevelsUsage() {
  return "  piecewise levels build|check [--only NAME] [--content DIR]\n"
         "                                         make the levels from their recipes, or win each\n"
         "                                         level headless (see piecewise levels --help)\n";
}

}  // namespace piecewise
