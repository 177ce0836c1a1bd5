#pragma once
// A step written back as its script line: ParseScriptLine reads the line as the same step.
// Scripts made up as they are played (the monkey's) are saved this way for replay.

#include <string>
#include <vector>

#include "app/runner/script.h"

namespace piecewise {

std::string StepLine(const StepAction& action);
// Every step of the script, one line each, in order.
std::vector<std::string> ScriptLines(const Script& script);

}  // namespace piecewise
