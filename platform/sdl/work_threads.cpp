#include "platform/sdl/work_threads.h"

#include <algorithm>
#include <thread>

namespace platform {

int WorkThreads() {
  // Past sixteen the bands get too thin to pay for their threads.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

}  // namespace platform
