#include "game/util/task_utils.h"

#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/time/main_thread_queue.h"

namespace piecewise {

void TaskUtils::PlayTask(std::future<void> ActionTask) {
  if (!ActionTask.valid()) return;
  auto task = std::make_shared<std::future<void>>(std::move(ActionTask));
  std::thread([task] {
    std::string failure;
    // The task's own code may throw; its failure is carried to the main thread as text.
    try {
      task->get();
      return;
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown error";
    }
    engine::MainThreadQueue::Post(
        [failure] { engine::Log::Error("Unhandled error in a task: " + failure); });
  }).detach();
}

}  // namespace piecewise
