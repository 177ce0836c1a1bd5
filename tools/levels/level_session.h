#pragma once
// One headless run of the real game with a level loaded: the boot scene first, so that the
// managers and the camera are there as in play, then the level through the scene loader.
// Each session starts the process-wide state afresh, so two sessions play alike.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime.h"

namespace piecewise {
class Minigame;
}

namespace piecewise::levels {

class LevelSession {
 public:
  static constexpr int kLoadFrames = 120;  // a load taking longer has failed

  LevelSession(const std::filesystem::path& contentRoot, std::uint64_t seed);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // Boots, then loads the level; empty on success, else why not. A level that loads with a
  // complaint in the log, or holds no puzzle controller, is refused.
  std::string Load(const std::string& level);
  // The two steps of Load on their own.
  std::string Boot();
  std::string LoadLevel(const std::string& level);

  // One frame, counted.
  void Tick();
  int frames() const { return frames_; }
  engine::Runtime& runtime() { return *runtime_; }
  // The level's puzzle controller, whatever its kind; none before a successful Load.
  Minigame* controller() const;

 private:
  bool TickUntil(const std::function<bool()>& done, int most);

  std::unique_ptr<engine::Runtime> runtime_;
  int frames_ = 0;
  std::string level_;
};

}  // namespace piecewise::levels
