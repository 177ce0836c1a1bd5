// piecewise: play in a window, or run headless for tests and tools (see --help).

#include "app/cli/run_command.h"
#include "app/measure/startup_marks.h"
#include "app/window/window_loop.h"

int main(int argc, char** argv) {
  piecewise::MarkStartup("main");
  return piecewise::RunCommandLine(argc, argv, piecewise::RunWindow);
}
