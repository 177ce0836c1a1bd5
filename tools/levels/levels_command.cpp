/*
 * Runs the level tools from command-line words. RunLevelsCommand answers a help request first,
 * then has Parse sort the words into LevelsArgs, asks the caller's finder for the content folder
 * and passes it to the builder or the checker. A wrong word or a folder not found ends the run
 * early with a message on standard error; otherwise the count of failed levels is reduced to an
 * exit code.
 */
#include "tools/levels/levels_command.h"

#include <iostream>

#include "tools/levels/level_builder.h"
#include "tools/levels/level_check.h"

namespace piecewise::levels {
namespace {

constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2;

struct LevelsArgs {
  std::string action;  // "build" or "check"
  std::string only;
  std::filesystem::path content;
  int jobs = 0;  // check: worker processes, 0 one a processor
  std::string error;
};

LevelsArgs Parse(const std::vector<std::string>& args) {
  LevelsArgs out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--only" || a == "--content" || a == "--jobs") {
      if (i + 1 >= args.size()) {
        out.error = a + " needs a value";
        return out;
      }
      // The next word is taken as the value whatever it looks like, so "--only --jobs" names a
      // level "--jobs". A repeated option keeps its last value.
      const std::string& value = args[++i];
      if (a == "--only") {
        out.only = value;
      } else if (a == "--content") {
        out.content = value;
      } else {
        // The length limit keeps std::stoi within int, and it runs only on digits, so it cannot
        // throw. "1000" fails on length, "000" on being under 1, and "007" gives 7.
        const bool digits = !value.empty() && value.size() <= 3 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(value) < 1) {
          out.error = "--jobs needs a whole number from 1 to 999, not \"" + value + "\"";
          return out;
        }
        out.jobs = std::stoi(value);
      }
    } else if (out.action.empty() && (a == "build" || a == "check")) {
      out.action = a;
    } else {
      // A second action lands here too: after "build", the word "check" is unknown.
      out.error = "unknown word \"" + a + "\"";
      return out;
    }
  }
  if (out.action.empty()) out.error = "say build or check";
  return out;
}

}  // namespace

std::string LevelsHelpText() {
  return R"(Usage:
  piecewise levels build [--only NAME] [--content DIR]
      make every level from its recipe content/levels/NAME.recipe.json: the scene
      content/scenes/NAME.json and its piece sprites content/sprites/levels/NAME/
  piecewise levels check [--only NAME] [--content DIR] [--jobs N]
      load every level headless and win it twice, by a player's moves through the pointer
      and by hints alone, one line per level; N worker processes side by side (default:
      one a processor)
Exit codes: 0 every level good; 1 a level could not be built or won; 2 a wrong command line.
)";
}

int RunLevelsCommand(const std::vector<std::string>& args, const ContentFinder& findContent) {
  // Only the first word asks for help; in "build --help" Parse refuses the second word and the
  // exit code is 2.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    std::cout << LevelsHelpText();
    return kExitOk;
  }
  const LevelsArgs parsed = Parse(args);
  if (!parsed.error.empty()) {
    std::cerr << "piecewise levels: " << parsed.error << "\n" << LevelsHelpText();
    return kExitUsage;
  }
  std::string why;
  const std::filesystem::path content = findContent(parsed.content, &why);
  if (content.empty()) {
    std::cerr << "piecewise levels: " << why << "\n";
    return kExitFailed;
  }
  const int failed = parsed.action == "build"
                         ? BuildLevels(content, parsed.only, std::cout, std::cerr)
                         : CheckLevels(content, parsed.only, std::cout, std::cerr, parsed.jobs);
  return failed == 0 ? kExitOk : kExitFailed;
}

}  // namespace piecewise::levels
