/*
 * Plays each step as pointer or key input plus frames of the runtime, or as a file written between
 * frames. Play picks the handler by the step's type, and every step that takes game time goes
 * through Frame, which feeds the pointer and then ticks once. The last position and held state are
 * kept between steps, so a wait between a down and an up keeps the button pressed. Once the game
 * has asked to quit, Frame does nothing and the rest of a step passes without effect.
 */
#include "app/runner/step_player.h"

#include <cmath>

#include "app/runner/json_file.h"
#include "app/runner/state_dump.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/ui/screen_rect.h"
#include "game/core/event_handler.h"

namespace piecewise {

struct StepPlayer::Visitor {
  StepPlayer& player;

  RunStatus operator()(const FramesStep& s) {
    player.RunFrames(s.frames);
    return RunStatus::Ok();
  }
  RunStatus operator()(const SecondsStep& s) {
    // Rounded because the reciprocal of a stored 1/60 may be slightly off 60. At 60, 1.5 s gives
    // 90 frames, and 0.51 s gives 30.6, which ceil makes 31.
    const double fps = std::round(1.0 / player.runtime_.options().fixedFrameSeconds);
    // The small allowance keeps 0.5 s at 30 frames despite rounding in the product.
    player.RunFrames(static_cast<int>(std::ceil(s.seconds * fps - 1e-6)));
    return RunStatus::Ok();
  }
  RunStatus operator()(const PointerStep& s) { return player.Pointer(s); }
  RunStatus operator()(const ClickStep& s) { return player.Click(s); }
  RunStatus operator()(const DragStep& s) { return player.Drag(s); }
  RunStatus operator()(const DumpStep& s) { return player.Dump(s); }
  RunStatus operator()(const ScreenshotStep& s) { return player.Screenshot(s); }
  RunStatus operator()(const KeyStep& s) { return player.Key(s); }
  RunStatus operator()(const UntilStep& s) { return player.Until(s); }
};

RunStatus StepPlayer::Play(const Script& script, const ScriptStep& step) {
  RunStatus status = std::visit(Visitor{*this}, step.action);
  // Handlers return bare messages; the script's name and line are added here, once for all of
  // them.
  if (!status.ok()) status.message = script.Where(step) + ": " + status.message;
  return status;
}

void StepPlayer::Frame(engine::Vec2 position, bool held) {
  if (runtime_.quitRequested()) return;
  // Asked before anything is stored, so a refused frame leaves the position, held state and frame
  // count unchanged.
  if (beforeFrame_ && !beforeFrame_()) {
    runtime_.RequestQuit();
    return;
  }
  position_ = position;
  held_ = held;
  // Fed before the tick, so that this frame already sees the new pointer state.
  engine::Input::Feed(position_, held_);
  // Headless the fixed length is used anyway; a window plays a script at the same pace.
  runtime_.Tick(runtime_.options().fixedFrameSeconds);
  ++framesRun_;
}

void StepPlayer::RunFrames(int count) {
  for (int i = 0; i < count && !runtime_.quitRequested(); ++i) Frame(position_, held_);
}

std::optional<engine::Vec2> StepPlayer::WorldToScreen(engine::Vec2 world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  return camera->WorldToScreenPoint(engine::Vec3(world)).xy();
}

StepPlayer::Target StepPlayer::ClickTarget(const std::string& path) {
  const engine::GameObject* object = engine::World::Current().FindByPath(path);
  if (!object) return {std::nullopt, "no object at \"" + path + "\""};
  auto screen = engine::ScreenPointOf(*object);
  if (!screen)
    return {std::nullopt, "cannot click \"" + path + "\": it is not on the screen (no camera)"};
  return {screen, {}};
}

RunStatus StepPlayer::Pointer(const PointerStep& step) {
  // Converted once, before the frame runs, so a camera that moves during the frame does not shift
  // the point.
  auto screen = WorldToScreen(step.world);
  if (!screen) return RunStatus::Usage("no camera to place the pointer with");
  switch (step.kind) {
    case PointerStep::Kind::Down:
      Frame(*screen, true);
      break;
    case PointerStep::Kind::Move:
      Frame(*screen, held_);
      break;
    case PointerStep::Kind::Up:
      Frame(*screen, false);
      break;
  }
  return RunStatus::Ok();
}

RunStatus StepPlayer::Click(const ClickStep& step) {
  // Looked up once: the release goes to the same screen point even if the press moves or removes
  // the object. Press and release take a frame each, so the game sees both states.
  Target target = ClickTarget(step.path);
  if (!target.screen) return RunStatus::Usage(target.error);
  Frame(*target.screen, true);
  Frame(*target.screen, false);
  return RunStatus::Ok();
}

RunStatus StepPlayer::Drag(const DragStep& step) {
  auto from = WorldToScreen(step.from);
  auto to = WorldToScreen(step.to);
  if (!from || !to) return RunStatus::Usage("no camera to place the pointer with");
  Frame(*from, true);
  // With 4 frames the press is followed by moves to 1/4, 2/4, 3/4 and the end, then the release
  // there: 6 frames in all. With 0 the loop is skipped, so nothing is divided by zero and the
  // pointer goes straight from press to release.
  for (int i = 1; i <= step.frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(step.frames);
    Frame(*from + (*to - *from) * t, true);
  }
  Frame(*to, false);
  return RunStatus::Ok();
}

RunStatus StepPlayer::Dump(const DumpStep& step) {
  std::string error;
  if (!WriteJsonFile(step.file, BuildStateDump(runtime_), &error)) return RunStatus::Failure(error);
  return RunStatus::Ok();
}

RunStatus StepPlayer::Screenshot(const ScreenshotStep& step) {
  engine::Display* display = runtime_.service<engine::Display>();
  if (!display)
    return RunStatus::Failure("screenshots need the drawing backend, and this run has none");
  std::string error;
  if (!display->SaveScreenshot(step.file, &error)) return RunStatus::Failure(error);
  return RunStatus::Ok();
}

RunStatus StepPlayer::Key(const KeyStep& step) {
  if (step.named)
    engine::Input::FeedKeyDown(*step.named);
  else
    engine::Input::FeedKeyDown(step.character);
  // The pointer is passed on unchanged, so pressing a key does not release a held button.
  Frame(position_, held_);
  return RunStatus::Ok();
}

RunStatus StepPlayer::Until(const UntilStep& step) {
  bool raised = false;
  // Heard in the bus's global scope; an event raised with arguments is a different event
  // to the bus, and never ends this wait.
  const EventCallback<> heard(this, 0, [&raised] { raised = true; });
  // The callback writes to a local variable through a reference, so it has to be unregistered
  // before this method returns.
  EventHandler::RegisterEvent(step.event, heard);
  int ran = 0;
  // Tested before each frame, so the wait ends with the frame that raised the event. A limit of 0
  // runs no frame.
  for (; ran < step.frames && !raised && !runtime_.quitRequested(); ++ran) Frame(position_, held_);
  EventHandler::UnregisterEvent(step.event, heard);
  // Tested before the failure, so an event raised in the same frame as a quit request still
  // counts. A quit without the event fails the step.
  if (raised) return RunStatus::Ok();
  return RunStatus::Failure("\"" + step.event + "\" was not raised within " +
                            std::to_string(step.frames) + " frames");
}

}  // namespace piecewise
