#pragma once
// Plays script steps against a running game: each step is input fed through the engine's
// pointer, frames run, or a dump or screenshot written. Frames are the runtime's own
// fixed-length headless frames.

#include <functional>
#include <optional>

#include "app/runner/run_status.h"
#include "app/runner/script.h"
#include "engine/math.h"

namespace engine {
class Runtime;
}

namespace piecewise {

class StepPlayer {
 public:
  explicit StepPlayer(engine::Runtime& runtime) : runtime_(runtime) {}
  // Runs before every frame a step plays; false stops the run (the window was closed).
  // A window uses it to read its events while a script drives the pointer.
  void SetBeforeFrame(std::function<bool()> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }

  // Stops with a message naming the script's file and line when the step cannot be done.
  RunStatus Play(const Script& script, const ScriptStep& step);
  // Runs frames with the pointer left as it is; stops early when the game asks to quit.
  void RunFrames(int count);

  int framesRun() const { return framesRun_; }
  bool pointerHeld() const { return held_; }
  engine::Vec2 pointerPosition() const { return position_; }

  // The screen point a click on the object at path presses, or a reason it has none.
  struct Target {
    std::optional<engine::Vec2> screen;
    std::string error;
  };
  static Target ClickTarget(const std::string& path);
  // World units of the main camera to screen pixels; none without a camera.
  static std::optional<engine::Vec2> WorldToScreen(engine::Vec2 world);

 private:
  struct Visitor;
  // One frame with the pointer at position, held or not.
  void Frame(engine::Vec2 position, bool held);
  RunStatus Pointer(const PointerStep& step);
  RunStatus Click(const ClickStep& step);
  RunStatus Drag(const DragStep& step);
  RunStatus Dump(const DumpStep& step);
  RunStatus Screenshot(const ScreenshotStep& step);
  RunStatus Key(const KeyStep& step);
  RunStatus Until(const UntilStep& step);

  engine::Runtime& runtime_;
  std::function<bool()> beforeFrame_;
  engine::Vec2 position_{};
  bool held_ = false;
  int framesRun_ = 0;
};

}  // namespace piecewise
