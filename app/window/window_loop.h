#pragma once
// Windowed play: the real clock, the window's events as the pointer, a frame at most every
// 1/60 s.

#include "app/cli/window_request.h"

namespace piecewise {

int RunWindow(const WindowRequest& request);

}  // namespace piecewise
