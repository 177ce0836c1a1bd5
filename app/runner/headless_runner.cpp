/*
 * Boots the game once against a profile folder and then feeds it script steps, either read
 * beforehand or handed in one at a time. Step, Play and Run each boot first and share one position
 * in the script, so they can be mixed and a step is not played twice. A quit request ends the
 * script early, and a failed step is returned to the caller at once.
 */
#include "app/runner/headless_runner.h"

#include <algorithm>

#include "app/boot/game_boot.h"
#include "app/runner/json_file.h"
#include "app/runner/state_dump.h"
#include "app/runner/step_player.h"
#include "engine/audio/audio_log.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "engine/runtime.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_platform.h"

namespace piecewise {

HeadlessRunner::HeadlessRunner(HeadlessOptions options) : options_(std::move(options)) {}

// The player and the runtime go before the temporary profile folder they write into.
HeadlessRunner::~HeadlessRunner() {
  // The player was built on the runtime, so it goes first.
  player_.reset();
  runtime_.reset();
}

RunStatus HeadlessRunner::LoadScript() {
  ScriptParse parsed;
  // A script file wins over lines given in the options.
  if (!options_.scriptPath.empty())
    parsed = LoadScriptFile(options_.scriptPath);
  else if (options_.scriptLines)
    parsed = ParseScriptLines(options_.scriptName, *options_.scriptLines);
  else
    return RunStatus::Ok();
  if (!parsed.ok()) return RunStatus::Usage(parsed.error);
  script_ = std::move(parsed.script);
  hasScript_ = true;
  return RunStatus::Ok();
}

RunStatus HeadlessRunner::MakeProfile() {
  if (!options_.profileDir.empty()) {
    profileDir_ = options_.profileDir;
    return RunStatus::Ok();
  }
  std::string error;
  temporaryProfile_ = TemporaryFolder::Make("piecewise-profile", &error);
  if (temporaryProfile_.empty()) return RunStatus::Failure(error);
  profileDir_ = temporaryProfile_.path();
  return RunStatus::Ok();
}

RunStatus HeadlessRunner::Boot() {
  // A failed boot is remembered too, so calling again does not retry it.
  if (!bootStatus_) bootStatus_ = BootOnce();
  return *bootStatus_;
}

RunStatus HeadlessRunner::BootOnce() {
  if (RunStatus s = LoadScript(); !s.ok()) return s;
  if (RunStatus s = MakeProfile(); !s.ok()) return s;
  std::string lockError;
  profileLock_ = ProfileLock::Take(profileDir_, &lockError);
  // Only a profile in use stops the boot. When the lock could not be taken for another reason, the
  // message is kept for the warning below and the game plays on.
  if (profileLock_.inUse()) return RunStatus::Failure(lockError);

  runtime_ = StartRuntime(
      BootSettings{options_.contentDir, profileDir_, options_.seed, true, options_.canvasSize});
  runtime_->SetService<engine::AudioOutput>(platform::CreateSilentAudioOutput());
  if (auto display = platform::CreateOffscreenDisplay(options_.canvasSize))
    runtime_->SetService<engine::Display>(std::move(display));
  player_ = std::make_unique<StepPlayer>(*runtime_);
  if (!profileLock_.held()) engine::Log::Warning(lockError + "; playing on without it");
  // Opened after the lock is dealt with and before the first scene loads, so that what runs in the
  // scene finds the store open.
  if (std::string error = OpenSaveStore(*runtime_); !error.empty())
    return RunStatus::Failure(error);

  if (std::string error = LoadFirstScene(options_.scene); !error.empty())
    return RunStatus::Failure(error);
  return RunStatus::Ok();
}

bool HeadlessRunner::finished() const {
  return next_ >= script_.steps.size() || (runtime_ && runtime_->quitRequested());
}

RunStatus HeadlessRunner::Step() {
  // Booting has to come before finished(), because the script is empty until it is read and an
  // empty script counts as finished.
  if (RunStatus s = Boot(); !s.ok()) return s;
  if (finished()) return RunStatus::Ok();
  // The position moves on before the step plays, so a step that fails is not played again by the
  // next call.
  return player_->Play(script_, script_.steps[next_++]);
}

RunStatus HeadlessRunner::Play(StepAction action) {
  if (RunStatus s = Boot(); !s.ok()) return s;
  const int line = script_.steps.empty() ? 1 : script_.steps.back().line + 1;
  script_.steps.push_back(ScriptStep{line, std::move(action)});
  hasScript_ = true;
  // Steps left over from a loaded script are played first, then the new one. After a quit request
  // the action is added but not played.
  while (!finished())
    if (RunStatus s = Step(); !s.ok()) return s;
  return RunStatus::Ok();
}

int HeadlessRunner::ClosingFrames() const {
  // A negative count is taken as 0.
  if (options_.frames) return std::max(*options_.frames, 0);
  return hasScript_ ? 0 : 1;
}

RunStatus HeadlessRunner::Run() {
  if (RunStatus s = Boot(); !s.ok()) return s;
  while (!finished())
    if (RunStatus s = Step(); !s.ok()) return s;
  player_->RunFrames(ClosingFrames());
  // Reached only when the steps played without failure; a failed step returns above and writes no
  // dump.
  if (!options_.dumpPath.empty()) {
    std::string error;
    if (!WriteJsonFile(options_.dumpPath, Dump(), &error)) return RunStatus::Failure(error);
  }
  return RunStatus::Ok();
}

engine::Json HeadlessRunner::Dump() const {
  return runtime_ ? BuildStateDump(*runtime_) : engine::Json::object();
}

int HeadlessRunner::framesRun() const {
  return player_ ? player_->framesRun() : 0;
}

}  // namespace piecewise
