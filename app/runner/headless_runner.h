#pragma once
// The game without a window: the same boot, virtual clocks at a fixed frame length, a
// script of input steps, state dumps and screenshots. Tests drive it through this class;
// `piecewise run --headless` is a thin command line over it.
//
//   HeadlessRunner runner({.scriptLines = {R"({"click": "Boot/Play"})"}});
//   RunStatus status = runner.Run();
//   engine::Json dump = runner.Dump();
//
// One runner at a time per process: the engine's runtime is the process's current one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/paths/profile_lock.h"
#include "app/runner/run_status.h"
#include "app/runner/script.h"
#include "app/runner/temporary_folder.h"
#include "engine/math.h"
#include "engine/scene/field_codec.h"

namespace engine {
class Runtime;
}

namespace piecewise {

class StepPlayer;

struct HeadlessOptions {
  std::filesystem::path contentDir;  // required: where scenes/ and templates/ are
  // The save store and the player's files; empty: a fresh temporary folder, removed with
  // the runner.
  std::filesystem::path profileDir;
  std::uint64_t seed = 1;  // fixes every random draw of the run
  std::string scene = "Boot";
  // The script: a JSON Lines file, or lines given here (named scriptName in messages).
  // Neither: no script.
  std::filesystem::path scriptPath;
  std::optional<std::vector<std::string>> scriptLines;
  std::string scriptName = "script";
  // Frames run after the script; unset: none after a script, one when there is no script
  // (so the first scene gets its first frame).
  std::optional<int> frames;
  std::filesystem::path dumpPath;  // written at the end of Run when set
  engine::Vec2 canvasSize{1080, 1920};
};

class HeadlessRunner {
 public:
  explicit HeadlessRunner(HeadlessOptions options);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // Reads the script, makes the profile folder and the runtime and loads the first scene.
  // A bad script stops with kExitUsage before anything starts; a refused scene with
  // kExitFailure. Booting again answers the first boot's status.
  RunStatus Boot();
  bool booted() const { return bootStatus_ && bootStatus_->ok(); }

  // Plays the next script step (booting first if needed); nothing when none is left.
  RunStatus Step();
  // Adds the action as the script's next line and plays the script up to it (booting
  // first if needed). A caller that makes up its steps as it goes (the monkey) is left
  // with a script that replays the same run.
  RunStatus Play(StepAction action);
  // True once every step is played or the game asked to quit.
  bool finished() const;
  // Boots if needed, plays every remaining step, runs the closing frames and writes the
  // dump file.
  RunStatus Run();

  // The state dump of this moment (see state_dump.h); an empty object before a runtime exists.
  engine::Json Dump() const;

  engine::Runtime& runtime() const { return *runtime_; }
  const Script& script() const { return script_; }
  std::size_t stepsPlayed() const { return next_; }
  int framesRun() const;
  const std::filesystem::path& profileDir() const { return profileDir_; }

 private:
  RunStatus BootOnce();
  RunStatus LoadScript();
  RunStatus MakeProfile();
  int ClosingFrames() const;

  HeadlessOptions options_;
  Script script_;
  bool hasScript_ = false;
  std::size_t next_ = 0;
  std::optional<RunStatus> bootStatus_;
  // Declared before the runtime so that the store is closed before its folder goes.
  TemporaryFolder temporaryProfile_;
  std::filesystem::path profileDir_;
  ProfileLock profileLock_;  // held from boot to the end of the run
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<StepPlayer> player_;
};

}  // namespace piecewise
