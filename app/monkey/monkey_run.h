#pragma once
// `piecewise monkey`: plays the real game headless with made-up steps from a seed and
// checks it after every step (see monkey_watch.h) and at the end (the save file holds what
// the last dump said). Every step goes through the headless runner as a script line, so a
// failing run replays with
//
//   piecewise run --headless --seed SEED --script RECORDED.jsonl

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/field_codec.h"

namespace piecewise {

struct MonkeyOptions {
  std::filesystem::path contentDir;
  std::uint64_t seed = 1;  // the game's seed and the monkey's own
  int events = 1000;       // steps to play
  engine::Vec2 canvasSize{1080, 1920};
  // Each step is appended here before it is played, so that the file holds the script up
  // to the step that broke the game even when the process dies; empty: not recorded.
  std::filesystem::path record;
  int stuckFrames = 30 * 60;  // how long without a way back to play is too long
};

struct MonkeyResult {
  int events = 0;  // steps played
  int frames = 0;
  std::set<std::string> scenes;  // every scene that was the active one after a step
  // Empty when the game held up; else what went wrong, at which script line.
  std::string failure;
  int failedLine = 0;
  bool startFailed = false;         // the game could not start at all (no content, bad scene)
  std::vector<std::string> script;  // every step played, one script line each
  engine::Json store;  // the "store" section of the run's last dump (null after a fault)
  bool ok() const { return failure.empty(); }
};

MonkeyResult PlayMonkey(const MonkeyOptions& options);

}  // namespace piecewise
