#pragma once
// `piecewise levels build|check [--only NAME] [--content DIR]`: the level tools from the
// command line. The program hands in how it finds its content, so the tools need nothing
// of the program itself.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace piecewise::levels {

// The content folder for a --content value (empty when not given), or empty with the reason.
using ContentFinder =
    std::function<std::filesystem::path(const std::filesystem::path& given, std::string* error)>;

// args: the words after "levels". Answers the exit code: 0 all good, 1 a level failed, 2 a
// wrong command line.
int RunLevelsCommand(const std::vector<std::string>& args, const ContentFinder& findContent);

std::string LevelsHelpText();

}  // namespace piecewise::levels
