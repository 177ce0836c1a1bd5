#pragma once
// The one thread that watches the game's fire-and-forget tasks. It waits on every task
// handed to it at once, hands each failure to the main thread, and is stopped and joined
// when the game quits, so nothing it reports outlives the queue it reports into. A task
// handed over after a stop starts it again.

#include <condition_variable>
#include <cstddef>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace piecewise {

class TaskWatcher {
 public:
  static TaskWatcher& Get();
  ~TaskWatcher();

  void Watch(std::future<void> task);
  // Reports what has finished, lets the rest go unwatched, and joins the thread.
  // Answers how many tasks were still running.
  std::size_t Stop();

 private:
  TaskWatcher();
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::future<void>> incoming_;
  bool stopping_ = false;
  std::size_t unfinished_ = 0;
  std::thread thread_;
};

}  // namespace piecewise
