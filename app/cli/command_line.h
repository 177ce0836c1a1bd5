#pragma once
// The command line of `piecewise`: which way to run and with what.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace piecewise {

struct CommandLine {
  enum class Mode { Play, Sandbox, Headless, Help, Version };
  Mode mode = Mode::Play;
  std::string scene;  // empty: the mode's own first scene
  std::filesystem::path contentDir;
  std::filesystem::path profileDir;
  std::optional<std::uint64_t> seed;
  // Headless only.
  std::filesystem::path scriptPath;
  std::optional<int> frames;
  std::filesystem::path dumpPath;
  std::optional<engine::Vec2> canvasSize;
};

struct CommandLineParse {
  CommandLine command;
  std::string error;  // one line; empty when the arguments are good
  bool ok() const { return error.empty(); }
};

// args: the arguments after the program's name.
CommandLineParse ParseCommandLine(const std::vector<std::string>& args);

std::string HelpText();

// "1080x1920" -> {1080, 1920}; none unless both are whole numbers from 1 to 16384.
std::optional<engine::Vec2> ParseCanvasSize(const std::string& text);

}  // namespace piecewise
