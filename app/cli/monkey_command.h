#pragma once
// `piecewise monkey [--seed N] [--events N] [--record FILE] [--size WxH] [--content DIR]`:
// random play of the real game headless, checked after every step (see
// app/monkey/monkey_run.h). Prints the seed, and for a failure what went wrong and the
// script that replays it.

#include <string>
#include <vector>

#include "app/paths/content_root.h"

namespace piecewise {

// Exit code of a monkey run that found a fault in the game.
inline constexpr int kExitMonkeyFound = 3;

// args: the words after "monkey". Answers the exit code: 0 nothing found, 1 the game could
// not start, 2 a wrong command line, 3 a fault found.
int RunMonkeyCommand(const std::vector<std::string>& args, const ContentFinder& findContent);

std::string MonkeyHelpText();

}  // namespace piecewise
