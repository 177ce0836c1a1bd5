/*
 * Holds callbacks posted under a mutex until Drain runs them in posting order on the calling
 * thread.
 */
#include "engine/time/main_thread_queue.h"

namespace engine {

std::mutex& MainThreadQueue::Mutex() {
  static std::mutex m;
  return m;
}

std::vector<std::function<void()>>& MainThreadQueue::Pending() {
  static std::vector<std::function<void()>> pending;
  return pending;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(Mutex());
  Pending().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(Mutex());
    // Swapping the batch out lets callbacks run without the lock, so one that calls Post does not
    // deadlock.
    batch.swap(Pending());
  }
  for (auto& work : batch) work();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(Mutex());
  Pending().clear();
}

}  // namespace engine
