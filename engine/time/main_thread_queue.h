#pragma once
// Work finished on another thread is handed back here and runs on the main thread when
// the frame loop drains the queue.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far (work posted while draining runs next time).
  static void Drain();
  static void Clear();

 private:
  static std::mutex& Mutex();
  static std::vector<std::function<void()>>& Pending();
};

}  // namespace engine
