#pragma once
// The real game in a real window for the benchmarks that need one (run them on a display,
// `xvfb-run -a -s "-screen 0 1080x1920x24" ...`): booted as the player's game is, with real
// clocks and scene loads that finish when their files are read, vsync off.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/boot/game_boot.h"
#include "bench/bench_stage.h"
#include "engine/render/display.h"
#include "engine/scene/scene_loader.h"
#include "platform/headless/silent_audio_output.h"
#include "platform/sdl/sdl_platform.h"

namespace piecewise::bench {

struct GameInWindow {
  std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("piecewise-bench-" + std::to_string(getpid()));
  std::unique_ptr<engine::Runtime> runtime;
  std::shared_ptr<engine::Display> display;
  std::string error;

  GameInWindow() {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    engine::Log::SetEcho(false);
    display = platform::CreateWindowDisplay({}, &error);
    if (!display) return;
    runtime = StartRuntime(BootSettings{ContentRoot(), profile, 1, false, display->CanvasSize()});
    engine::Log::SetEcho(false);
    runtime->SetService<engine::Display>(display);
    runtime->SetService<engine::AudioOutput>(std::make_shared<platform::SilentAudioOutput>());
    error = LoadFirstScene("Boot");
    for (int i = 0; i < 10 && error.empty(); ++i) Frame();
    if (!error.empty()) display.reset();
  }
  ~GameInWindow() {
    runtime.reset();
    display.reset();
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
  }
  void Frame() { runtime->Tick(1.0f / 60.0f); }
  // Frames until the level's load is done; the seconds of the frame that finished it (the
  // level's first frame), or a negative number when it did not load.
  double LoadLevel(const std::string& level) {
    auto op = engine::SceneLoader::Current().LoadAsync(level);
    for (int i = 0; i < 600; ++i) {
      const auto start = std::chrono::steady_clock::now();
      Frame();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (op->isDone()) return op->failed() ? -1 : took.count();
    }
    return -1;
  }
};

}  // namespace piecewise::bench
