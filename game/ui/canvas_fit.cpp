#include "game/ui/canvas_fit.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(AddRenderCamera2Canvas)
ENGINE_REGISTER_COMPONENT(FixResolution)

namespace {
float HeightOverWidth() {
  const engine::Vec2 screen = engine::Camera::ScreenSize();
  return screen.x > 0 ? screen.y / screen.x : 0.0f;
}
}  // namespace

void AddRenderCamera2Canvas::Awake() {
  if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
    canvas->worldCamera = engine::Camera::main();
  auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
  if (scaler && HeightOverWidth() < kSquatRatio) scaler->matchWidthOrHeight = 1;
}

void FixResolution::Start() {
  auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
  if (scaler && HeightOverWidth() > kTallRatio) scaler->matchWidthOrHeight = 0;
}

}  // namespace piecewise
