/*
 * Plays one seeded run in a temporary profile and reports how it went. Each turn makes up a step
 * from the current targets, records it, plays it through the headless runner and has the watch
 * look at the game; the first fault ends the run. The game must be closed before the save file is
 * compared with the last dump, because the comparison opens the same profile again.
 */
#include "app/monkey/monkey_run.h"

#include <fstream>
#include <memory>

#include "app/monkey/live_targets.h"
#include "app/monkey/monkey_moves.h"
#include "app/monkey/monkey_watch.h"
#include "app/monkey/store_agreement.h"
#include "app/runner/headless_runner.h"
#include "app/runner/step_line.h"
#include "app/runner/temporary_folder.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace piecewise {
namespace {

void NoteScene(MonkeyResult& result) {
  if (engine::World::HasCurrent() && engine::World::Current().activeScene())
    result.scenes.insert(engine::World::Current().activeScene()->name());
}

// The steps of one run against one launch of the game.
class MonkeyGame {
 public:
  MonkeyGame(const MonkeyOptions& options, const std::filesystem::path& profile,
             MonkeyResult& result)
      : options_(options), result_(result), moves_(options.seed), watch_(options.stuckFrames) {
    HeadlessOptions o;
    o.contentDir = options.contentDir;
    o.profileDir = profile;
    o.seed = options.seed;
    // An empty list, not an unset one, so that the runner parses it under scriptName; Play then
    // adds the steps one by one.
    o.scriptLines = std::vector<std::string>{};
    o.scriptName = options.record.empty() ? "monkey" : options.record.string();
    o.canvasSize = options.canvasSize;
    runner_ = std::make_unique<HeadlessRunner>(std::move(o));
    if (!options.record.empty()) {
      std::error_code ec;
      if (options.record.has_parent_path())
        std::filesystem::create_directories(options.record.parent_path(), ec);
      // Truncating drops the lines of an earlier run, so the recording replays this one alone.
      record_.open(options.record, std::ios::binary | std::ios::trunc);
    }
  }

  // Plays until the events are done or something is wrong; answers the last dump's store.
  engine::Json Play() {
    if (RunStatus s = runner_->Boot(); !s.ok()) {
      result_.startFailed = true;
      return Fail(s.message, 0);
    }
    LiveTargets targets;
    while (result_.events < options_.events) {
      StepAction action = moves_.Next(targets);
      const int line = result_.events + 1;
      // The line has to be written before the action is moved into the runner; the flush keeps it
      // from waiting in the stream's buffer if the step ends the process.
      if (record_.is_open()) record_ << StepLine(action) << '\n' << std::flush;
      RunStatus status = runner_->Play(std::move(action));
      // Counted before the status is looked at, so a step that fails is included.
      ++result_.events;
      result_.frames = runner_->framesRun();
      NoteScene(result_);
      if (!status.ok()) return Fail(status.message, line);
      // Once the game has quit, the runner counts as finished and would add further steps without
      // playing them.
      if (runner_->runtime().quitRequested()) return Fail("the game quit by itself", line);
      // The old lists describe the game before the step. The watch and the next move share the new
      // ones.
      targets = LiveTargets();
      if (std::string wrong = watch_.Check(targets, result_.frames); !wrong.empty())
        return Fail(wrong, line);
    }
    return runner_->Dump()["store"];
  }

  // Closes the game (and its store) and answers the script it played.
  std::vector<std::string> Close() {
    std::vector<std::string> lines = ScriptLines(runner_->script());
    // The script was copied out above, since it goes with the runner.
    runner_.reset();
    return lines;
  }

 private:
  engine::Json Fail(const std::string& what, int line) {
    result_.failure = what;
    result_.failedLine = line;
    return nullptr;
  }

  const MonkeyOptions& options_;
  MonkeyResult& result_;
  MonkeyMoves moves_;
  MonkeyWatch watch_;
  std::ofstream record_;
  std::unique_ptr<HeadlessRunner> runner_;
};

}  // namespace

MonkeyResult PlayMonkey(const MonkeyOptions& options) {
  MonkeyResult result;
  std::string error;
  // Made before the game, so that on leaving the function the game is destroyed first and its
  // folder after it.
  TemporaryFolder profile = TemporaryFolder::Make("piecewise-monkey", &error);
  if (profile.empty()) {
    result.failure = error;
    result.startFailed = true;
    return result;
  }
  MonkeyGame game(options, profile.path(), result);
  result.store = game.Play();
  result.script = game.Close();
  // A run that failed has no dump to compare; its store is null.
  if (!result.ok()) return result;
  if (std::string wrong = StoreDisagreement(result.store, profile.path()); !wrong.empty()) {
    result.failure = "after the run, " + wrong;
    result.failedLine = result.events;
  }
  return result;
}

}  // namespace piecewise
