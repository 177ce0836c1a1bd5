#include "app/monkey/monkey_watch.h"

#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/ui/screen_access.h"

namespace piecewise {
namespace {

std::string ActiveScene() {
  if (!engine::World::HasCurrent() || !engine::World::Current().activeScene()) return "none";
  return engine::World::Current().activeScene()->name();
}

// Two managers write diagnostics at error level by design: the remote configuration's
// interval ("time: 45") and the ad manager's loads ("Load ad: BANNER"). They report what
// happened, not that something went wrong.
bool Diagnostic(const engine::LogLine& line) {
  return line.text.starts_with("time: ") || line.text.starts_with("Load ad: ");
}

}  // namespace

std::string MonkeyWatch::Check(LiveTargets& targets, int framesRun) {
  const std::vector<engine::LogLine> lines = engine::Log::Lines();
  engine::Log::Clear();
  for (const engine::LogLine& line : lines)
    if (line.level == engine::LogLevel::Error && !Diagnostic(line))
      return "the game logged an error: " + line.text;

  if (!Levels())
    return "the level progression is gone (no game manager with its level manager), in scene " +
           ActiveScene();
  if (targets.AnyControl()) lastWayOut_ = framesRun;
  if (framesRun - lastWayOut_ > stuckFrames_)
    return "stuck: nothing could be pressed for " + std::to_string(framesRun - lastWayOut_) +
           " frames, in scene " + ActiveScene();
  return {};
}

}  // namespace piecewise
