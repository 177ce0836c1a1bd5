#pragma once
// The `piecewise levels` command: the level tools in a developer build, and a short
// refusal in an installed game, which ships without them.

#include <string>
#include <vector>

#include "app/paths/content_root.h"

namespace piecewise {

// Runs `piecewise levels ARGS...` (the arguments after "levels"); the exit code.
int RunLevels(const std::vector<std::string>& args, const ContentFinder& findContent);

// The lines of `--help` that describe the command; empty when the tools are not built in.
std::string LevelsUsage();

}  // namespace piecewise
