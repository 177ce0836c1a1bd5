#pragma once
// Where the game's authored content is: the folder given on the command line, else the
// content installed next to the executable, else the source tree the executable was built
// from.

#include <filesystem>
#include <functional>
#include <string>

namespace piecewise {

struct ContentSearch {
  std::filesystem::path path;  // empty when nothing was found
  std::string error;
};

// override: the --content folder (empty when not given); executable: this program's file.
ContentSearch FindContentRoot(const std::filesystem::path& override,
                              const std::filesystem::path& executable);

// The running program's own file (from the system, else argv[0]).
std::filesystem::path ExecutablePath(const char* argv0);

// The content folder for a --content value (empty when not given), with the reason in
// *error when there is none: how the commands that read their own arguments find it.
using ContentFinder =
    std::function<std::filesystem::path(const std::filesystem::path& given, std::string* error)>;
ContentFinder ContentFinderFor(const char* argv0);

}  // namespace piecewise
