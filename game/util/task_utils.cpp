/*
 * Hands each valid task to the watcher, after making sure that a quit hook will stop the watcher
 * and log how many tasks were left running.
 */
#include "game/util/task_utils.h"

#include <string>

#include "engine/log.h"
#include "engine/scene/world.h"
#include "game/util/task_watcher.h"

namespace piecewise {
namespace {

void StopWatchingAtQuit() {
  // A static initialiser runs once, so many tasks still add only one hook.
  static const bool registered = [] {
    engine::World::AddQuitHook([] {
      const std::size_t unfinished = TaskWatcher::Get().Stop();
      if (unfinished > 0)
        engine::Log::Warning(std::to_string(unfinished) +
                             " task(s) still running at quit; their outcome goes unreported");
    });
    return true;
  }();
  (void)registered;
}

}  // namespace

void TaskUtils::PlayTask(std::future<void> ActionTask) {
  if (!ActionTask.valid()) return;
  StopWatchingAtQuit();
  TaskWatcher::Get().Watch(std::move(ActionTask));
}

}  // namespace piecewise
