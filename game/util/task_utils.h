#pragma once
// Fire and forget of an asynchronous task: the caller goes on at once; a task that fails
// has its error reported on the main thread, as an error of the game's own log, never to
// the caller. One watcher thread waits on every task and is joined when the game quits; a
// task still running then goes unwatched, and its outcome unreported.

#include <future>

namespace piecewise {

class TaskUtils {
 public:
  static void PlayTask(std::future<void> ActionTask);
};

}  // namespace piecewise
