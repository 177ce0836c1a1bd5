#include "game/util/task_watcher.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/time/main_thread_queue.h"

namespace piecewise {
namespace {

// How often the watcher looks at tasks still running; a failure reaches the log within it.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

bool Finished(std::future<void>& task) {
  return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The task's own code may throw; its failure is carried to the main thread as text.
void Report(std::future<void>& task) {
  std::string failure;
  try {
    task.get();
    return;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  engine::MainThreadQueue::Post(
      [failure] { engine::Log::Error("Unhandled error in a task: " + failure); });
}

}  // namespace

TaskWatcher& TaskWatcher::Get() {
  static TaskWatcher watcher;
  return watcher;
}

// The main-thread queue is made before the watcher, so that it is gone only after the
// watcher has stopped, even when the process ends without a quit.
TaskWatcher::TaskWatcher() {
  engine::MainThreadQueue::Post([] {});
}

TaskWatcher::~TaskWatcher() {
  Stop();
}

void TaskWatcher::Watch(std::future<void> task) {
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(task));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

std::size_t TaskWatcher::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return 0;
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  std::lock_guard lock(mutex_);
  stopping_ = false;
  return unfinished_;
}

void TaskWatcher::Run() {
  std::vector<std::future<void>> watched;
  while (true) {
    bool stop = false;
    {
      std::unique_lock lock(mutex_);
      auto woken = [this] { return stopping_ || !incoming_.empty(); };
      if (watched.empty())
        wake_.wait(lock, woken);
      else
        wake_.wait_for(lock, kPollInterval, woken);
      for (auto& task : incoming_) watched.push_back(std::move(task));
      incoming_.clear();
      stop = stopping_;
    }
    std::erase_if(watched, [](std::future<void>& task) {
      if (!Finished(task)) return false;
      Report(task);
      return true;
    });
    if (stop) {
      std::lock_guard lock(mutex_);
      unfinished_ = watched.size();
      return;
    }
  }
}

}  // namespace piecewise
