#pragma once
// A headless run's script: JSON Lines, one step a line, played in order. Blank lines and
// lines whose first non-blank character is '#' are skipped (line numbers still count them).
//
//   {"frames": 30}                                  run 30 frames
//   {"seconds": 1.5}                                run ceil(1.5 * 60) frames
//   {"down": [x, y]} {"move": [x, y]} {"up": [x, y]}  pointer in world units of the main camera
//   {"click": "Scene/Root/Child"}                   press, then release, on an object
//   {"drag": {"from": [x, y], "to": [x, y], "frames": 10}}
//   {"dump": "state.json"}                          write the state dump now
//   {"screenshot": "frame.png"}                     write the current frame as PNG
//   {"key": "Escape"}                               a key pressed for one frame: "Escape",
//                                                   "F11", "Enter" or one character such
//                                                   as "g" or " "
//   {"until": "start_game"}                         run frames until the game raises the
//   {"until": {"event": "start_game", "frames": 600}}  event (at most 600 frames by default)

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/input.h"
#include "engine/math.h"

namespace piecewise {

struct FramesStep {
  int frames = 0;
  bool operator==(const FramesStep&) const = default;
};
struct SecondsStep {
  double seconds = 0;
  bool operator==(const SecondsStep&) const = default;
};
struct PointerStep {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  engine::Vec2 world;
  bool operator==(const PointerStep&) const = default;
};
struct ClickStep {
  std::string path;
  bool operator==(const ClickStep&) const = default;
};
struct DragStep {
  engine::Vec2 from, to;
  int frames = 0;
  bool operator==(const DragStep&) const = default;
};
struct DumpStep {
  std::filesystem::path file;
  bool operator==(const DumpStep&) const = default;
};
struct ScreenshotStep {
  std::filesystem::path file;
  bool operator==(const ScreenshotStep&) const = default;
};

struct KeyStep {
  std::optional<engine::Key> named;  // Escape, F11, Enter; otherwise the character
  char character = 0;
  bool operator==(const KeyStep&) const = default;
};
struct UntilStep {
  static constexpr int kDefaultFrames = 600;
  std::string event;
  int frames = kDefaultFrames;
  bool operator==(const UntilStep&) const = default;
};

using StepAction = std::variant<FramesStep, SecondsStep, PointerStep, ClickStep, DragStep, DumpStep,
                                ScreenshotStep, KeyStep, UntilStep>;

struct ScriptStep {
  int line = 0;  // 1-based line of the script it came from
  StepAction action;
};

struct Script {
  std::string name;  // how messages name the script: its file, or what the caller said
  std::vector<ScriptStep> steps;
  // "name:line" for messages about the step.
  std::string Where(const ScriptStep& step) const { return name + ":" + std::to_string(step.line); }
};

struct ScriptParse {
  Script script;
  std::string error;  // "name:line: what is wrong"; empty when the whole script is good
  bool ok() const { return error.empty(); }
};

// Longest single wait a step may ask for; a typo of a few extra digits is refused rather
// than left running for days.
inline constexpr int kMaxStepFrames = 10'000'000;

ScriptParse ParseScript(std::string name, std::istream& in);
ScriptParse ParseScriptLines(std::string name, const std::vector<std::string>& lines);
ScriptParse LoadScriptFile(const std::filesystem::path& file);

// One line. No action and no error for a blank or comment line; the error does not name
// the line (the caller knows where it is).
struct LineParse {
  std::optional<StepAction> action;
  std::string error;
};
LineParse ParseScriptLine(std::string_view text);

}  // namespace piecewise
