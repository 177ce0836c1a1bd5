#pragma once
// What every run does before its first frame, windowed or headless: point the engine at the
// content, seed the random source, make the runtime and load the first scene.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/runtime.h"

namespace piecewise {

struct BootSettings {
  std::filesystem::path contentDir;
  std::filesystem::path profileDir;  // the save store and the player's files
  std::uint64_t seed = 1;
  bool headless = true;
  engine::Vec2 canvasSize{1080, 1920};
};

// Resets what one run leaves behind in the process (log, template cache, screen size), so a
// second run in the same process starts like the first, and makes the runtime.
std::unique_ptr<engine::Runtime> StartRuntime(const BootSettings& settings);

// Opens the save store before anything reads it. Empty when the game can go on; else one line
// naming the save file that another program holds locked (the game then stops with
// kExitFailure and leaves the file as it is).
std::string OpenSaveStore(engine::Runtime& runtime);

// Loads the first scene at once. Empty on success, else one line naming the scene.
std::string LoadFirstScene(const std::string& scene);

}  // namespace piecewise
