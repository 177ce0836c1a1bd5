#pragma once
// What a windowed run needs to know, settled from the command line.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace piecewise {

struct WindowRequest {
  std::filesystem::path contentDir;
  std::filesystem::path profileDir;
  std::string scene = "Boot";
  std::uint64_t seed = 1;
  // A script of steps played in the window, which closes when it ends (automation).
  std::filesystem::path scriptPath;
};

// Opens the window and plays until it closes; answers the exit code.
using WindowRunner = std::function<int(const WindowRequest&)>;

}  // namespace piecewise
