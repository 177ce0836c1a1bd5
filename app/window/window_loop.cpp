#include "app/window/window_loop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/boot/game_boot.h"
#include "app/measure/measure_request.h"
#include "app/measure/startup_marks.h"
#include "app/paths/profile_lock.h"
#include "app/runner/run_status.h"
#include "app/runner/script.h"
#include "app/runner/step_player.h"
#include "app/window/display_presence.h"
#include "app/window/measured_play.h"
#include "engine/haptics.h"
#include "engine/render/display.h"
#include "engine/runtime.h"
#include "engine/time/time.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_haptics.h"
#include "platform/sdl/sdl_platform.h"

namespace piecewise {
namespace {

using Clock = std::chrono::steady_clock;

// The game asks for its frame rate (60); without an answer, 60 it is.
Clock::duration FrameBudget() {
  const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

void PlayUntilClosed(engine::Runtime& runtime, engine::Display& display) {
  Clock::time_point last = Clock::now();
  while (platform::PumpWindowEvents(runtime) && !runtime.quitRequested()) {
    const Clock::time_point start = Clock::now();
    runtime.Tick(std::chrono::duration<float>(start - last).count());
    last = start;
    // A window that shows every frame is presented by the drawing step of Tick itself.
    if (!display.PresentsEveryFrame()) display.Present();
    std::this_thread::sleep_until(start + FrameBudget());
  }
}

// The script's steps, one after the other, at the fixed frame pace and as fast as the
// window draws; the player's mouse is not read meanwhile. Closing the window stops it.
RunStatus PlayScript(engine::Runtime& runtime, const Script& script) {
  StepPlayer player(runtime);
  player.SetBeforeFrame([&runtime] { return platform::PumpWindowEvents(runtime, false); });
  for (const ScriptStep& step : script.steps) {
    if (runtime.quitRequested()) break;
    if (RunStatus status = player.Play(script, step); !status.ok()) return status;
  }
  return RunStatus::Ok();
}

// Builds that look for leaks (the sanitizers) close everything, so that what they report
// is the game's own.
#if defined(__SANITIZE_ADDRESS__)
#define PIECEWISE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define PIECEWISE_LEAK_CHECKED 1
#endif
#endif

// What is left is the window, its renderer and the libraries' own state: memory and handles
// that the operating system takes back at once, where closing them one by one costs tens of
// milliseconds at every exit.
void LeaveWithoutClosingTheWindow([[maybe_unused]] int code) {
#ifndef PIECEWISE_LEAK_CHECKED
  std::fflush(nullptr);
  std::_Exit(code);
#endif
}

}  // namespace

int RunWindow(const WindowRequest& request) {
  Script script;
  if (!request.scriptPath.empty()) {
    ScriptParse parsed = LoadScriptFile(request.scriptPath);
    if (!parsed.ok()) {
      std::fprintf(stderr, "piecewise: %s\n", parsed.error.c_str());
      return kExitUsage;
    }
    script = std::move(parsed.script);
  }
  std::string error;
  const MeasureRequest measure = ParseMeasureRequest(std::getenv("PIECEWISE_MEASURE"), &error);
  if (!error.empty()) {
    std::fprintf(stderr, "piecewise: %s\n", error.c_str());
    error.clear();
  }
  std::shared_ptr<engine::Display> display;
  if (HasDisplay(&error))
    display = platform::CreateWindowDisplay(platform::WindowOptions{}, &error);
  if (!display) {
    std::fprintf(stderr, "piecewise: cannot open a window: %s\n", error.c_str());
    return kExitFailure;
  }
  MarkStartup("window");
  // Taken once there is a window, so that a run without one leaves no trace in the profile.
  const ProfileLock profileLock = ProfileLock::Take(request.profileDir, &error);
  if (profileLock.inUse()) {
    std::fprintf(stderr, "piecewise: %s\n", error.c_str());
    return kExitFailure;
  }
  if (!profileLock.held())
    std::fprintf(stderr, "piecewise: %s; playing on without it\n", error.c_str());
  auto runtime = StartRuntime(BootSettings{request.contentDir, request.profileDir, request.seed,
                                           false, display->CanvasSize()});
  runtime->SetService<engine::Display>(display);
  MarkStartup("runtime");
  runtime->SetService<engine::Haptics>(platform::CreateSdlHaptics());
  // The audio device opens meanwhile on a thread of its own (it can take a tenth of a
  // second); it is started after the haptics so that the two never initialise SDL at once.
  runtime->SetService<engine::AudioOutput>(platform::OpenSdlAudioInBackground());
  MarkStartup("audio");
  if (std::string storeError = OpenSaveStore(*runtime); !storeError.empty()) {
    std::fprintf(stderr, "piecewise: %s\n", storeError.c_str());
    return kExitFailure;
  }
  MarkStartup("save_store");
  if (std::string bootError = LoadFirstScene(request.scene); !bootError.empty()) {
    std::fprintf(stderr, "piecewise: %s\n", bootError.c_str());
    return kExitFailure;
  }
  MarkStartup("boot_scene");
  RunStatus status = RunStatus::Ok();
  if (measure.wanted())
    status = PlayMeasured(*runtime, *display, measure);
  else if (request.scriptPath.empty())
    PlayUntilClosed(*runtime, *display);
  else
    status = PlayScript(*runtime, script);
  runtime->Quit();
  if (!status.ok()) std::fprintf(stderr, "piecewise: %s\n", status.message.c_str());
  const int code = status.ok() ? kExitOk : status.exitCode;
  // The game itself is taken down in full: every OnDestroy runs, the audio stops and the
  // save store closes, so all that the game keeps is on disk.
  runtime.reset();
  LeaveWithoutClosingTheWindow(code);
  return code;
}

}  // namespace piecewise
