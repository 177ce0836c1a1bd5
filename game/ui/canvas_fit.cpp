/*
 * Adjusts a canvas scaler to screens far from the authored shape, each component handling one
 * extreme. FittedMatch works out the same result without touching a scaler.
 */
#include "game/ui/canvas_fit.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(AddRenderCamera2Canvas)
ENGINE_REGISTER_COMPONENT(FixResolution)

namespace {
float HeightOverWidth(engine::Vec2 screen) {
  // A screen with no width yields 0 instead of a division by zero, and so counts as squat.
  return screen.x > 0 ? screen.y / screen.x : 0.0f;
}
float HeightOverWidth() {
  return HeightOverWidth(engine::Camera::ScreenSize());
}
}  // namespace

// For example, 1536 x 2048 has ratio 1.33 and gives 1, 1080 x 2400 has 2.22 and gives 0, and 1080
// x 1920 keeps the authored match.
float FittedMatch(float authored, engine::Vec2 screen) {
  const float ratio = HeightOverWidth(screen);
  if (ratio < AddRenderCamera2Canvas::kSquatRatio) return 1;
  if (ratio > FixResolution::kTallRatio) return 0;
  return authored;
}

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
