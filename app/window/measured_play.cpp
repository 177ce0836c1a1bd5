#include "app/window/measured_play.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/measure/startup_marks.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/core/game_manager.h"
#include "game/levels/level_manager.h"
#include "platform/sdl/sdl_platform.h"

namespace piecewise {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevelFrameLimit = 600;  // as a script's `until`

void Print(const std::string& name, double value) {
  std::printf("%s\n", MeasureLine(name, value).c_str());
  std::fflush(stdout);
}

// Frames drawn back to back, each timed; a level becoming playable is heard.
class MeasuredFrames {
 public:
  MeasuredFrames(engine::Runtime& runtime, engine::Display& display)
      : runtime_(runtime),
        display_(display),
        heard_(this, 0, [this] { playable_ = true; }),
        last_(Clock::now()) {
    EventHandler::RegisterEvent(EventID::m_start_game, heard_);
  }
  ~MeasuredFrames() { EventHandler::UnregisterEvent(EventID::m_start_game, heard_); }

  // One frame; false once the window is closed or the game quits.
  bool Frame() {
    if (!platform::PumpWindowEvents(runtime_) || runtime_.quitRequested()) return false;
    const Clock::time_point start = Clock::now();
    runtime_.Tick(std::chrono::duration<float>(start - last_).count());
    if (!display_.PresentsEveryFrame()) display_.Present();
    last_ = start;
    lastMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return !runtime_.quitRequested();
  }
  // Frames until a level is playable; false when none became so in time.
  bool UntilPlayable() {
    playable_ = false;
    for (int i = 0; i < kLevelFrameLimit && !playable_; ++i)
      if (!Frame()) return false;
    return playable_;
  }
  double lastMs() const { return lastMs_; }

 private:
  engine::Runtime& runtime_;
  engine::Display& display_;
  EventCallback<> heard_;
  bool playable_ = false;
  Clock::time_point last_;
  double lastMs_ = 0;
};

std::string ActiveSceneName() {
  engine::Scene* scene = engine::World::Current().activeScene();
  return scene ? scene->name() : std::string("?");
}

// The quads of one frame as the window drew them, one "quad" line each, for the yardstick
// to draw the same: texture size, source rectangle, rectangle, angle, mirrored, tint, and
// last the picture's file ("-" for a texture the game made itself).
void PrintQuads(const std::vector<platform::DrawnQuad>& quads) {
  for (const platform::DrawnQuad& q : quads) {
    std::printf("quad %d %d %d %d %d %d %.2f %.2f %.2f %.2f %.3f %d %d %d %d %d %s\n",
                q.textureWidth, q.textureHeight, q.source[0], q.source[1], q.source[2],
                q.source[3], q.rect[0], q.rect[1], q.rect[2], q.rect[3], q.angle,
                q.mirrored ? 1 : 0, q.tint[0], q.tint[1], q.tint[2], q.tint[3],
                q.file.empty() ? "-" : q.file.c_str());
  }
  std::fflush(stdout);
}

RunStatus MeasureFrames(MeasuredFrames& frames, engine::Display& display, int count) {
  std::vector<double> ms;
  std::vector<platform::DrawnQuad> quads;
  for (int i = 0; i < count; ++i) {
    // The last frame measured is the one handed to the yardstick.
    if (i == count - 1) platform::RecordWindowQuads(display, &quads);
    if (!frames.Frame()) return RunStatus::Failure("the window closed while measuring frames");
    ms.push_back(frames.lastMs());
  }
  platform::RecordWindowQuads(display, nullptr);
  PrintQuads(quads);
  std::sort(ms.begin(), ms.end());
  Print("frame_ms_median", ms[ms.size() / 2]);
  Print("frame_ms_min", ms.front());
  engine::DrawList list;
  engine::BuildFrame(list, display.CanvasSize());
  Print("draw_items", static_cast<double>(list.items.size()));
  return RunStatus::Ok();
}

RunStatus MeasureLevels(MeasuredFrames& frames, int count) {
  for (int i = 0; i < count; ++i) {
    GameManager* game = GameManager::Instance();
    LevelManager* levels = game ? game->LevelManager.get() : nullptr;
    if (!levels) return RunStatus::Failure("no LevelManager to move on to the next level");
    levels->LoadNextSceneChapter();
    if (!frames.UntilPlayable())
      return RunStatus::Failure("level " + std::to_string(i + 2) + " did not become playable");
    // The frame that made it playable is the first that shows it, textures and all.
    std::printf("measure level %s\n", ActiveSceneName().c_str());
    Print("level_first_frame_ms", frames.lastMs());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Print("peak_rss_kb", static_cast<double>(usage.ru_maxrss));
  return RunStatus::Ok();
}

}  // namespace

RunStatus PlayMeasured(engine::Runtime& runtime, engine::Display& display,
                       const MeasureRequest& request) {
  MeasuredFrames frames(runtime, display);
  if (!frames.Frame()) return RunStatus::Failure("the window closed before its first frame");
  const double present = EpochMilliseconds();
  for (const auto& [step, at] : StartupMarks()) Print("startup_" + step, at);
  Print("first_present", present);
  if (!frames.UntilPlayable()) return RunStatus::Failure("the first level did not become playable");
  Print("first_playable", EpochMilliseconds());
  switch (request.mode) {
    case MeasureRequest::Mode::Frames:
      return MeasureFrames(frames, display, request.count);
    case MeasureRequest::Mode::Levels:
      return MeasureLevels(frames, request.count);
    default:
      return RunStatus::Ok();
  }
}

}  // namespace piecewise
