#pragma once
// `piecewise` from its arguments to its exit code. The window is handed in, so that
// everything but the window itself is in the library that tests link.

#include "app/cli/window_request.h"

namespace piecewise {

int RunCommandLine(int argc, char** argv, const WindowRunner& window);

}  // namespace piecewise
