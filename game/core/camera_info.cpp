/*
 * Answers questions about the main camera's view, looking the camera up afresh on each call, so
 * nothing is kept when it changes.
 */
#include "game/core/camera_info.h"

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace piecewise {
namespace {

engine::Camera* MainCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) engine::Log::Error("CameraInfo: there is no main camera");
  return camera;
}

}  // namespace

engine::Vec2 CameraInfo::Position() {
  engine::Camera* camera = MainCamera();
  return camera ? camera->gameObject().position().xy() : engine::Vec2{};
}

// A view 10 wide and 20 high, centred on the origin, gives (5, 10) here and (10, 20) from Size.
engine::Vec2 CameraInfo::HaftSize() {
  engine::Camera* camera = MainCamera();
  if (!camera) return {};
  engine::Vec2 screen = engine::Camera::ScreenSize();
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

engine::Vec2 CameraInfo::Size() {
  return HaftSize() * 2.0f;
}

}  // namespace piecewise
