/*
 * Converts points between world and screen for an orthographic camera and picks the main one. The
 * screen size is a single global shared by all cameras, so changing it alters each camera's aspect
 * and both conversions.
 */
#include "engine/render/camera.h"

#include "engine/scene/first_active_of_type.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
Vec2 g_screen{1080, 1920};
}  // namespace

ENGINE_REGISTER_COMPONENT(Camera)

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  return FirstActiveOfType<Camera>(World::Current());  // asked by input, layout and drawing
}

bool Camera::Draws(const GameObject& object) const {
  return cullingMask.Contains(object.layer());
}

Vec2 Camera::ScreenSize() { return g_screen; }
void Camera::SetScreenSize(Vec2 pixels) {
  // A size that is not positive is ignored, which keeps the divisions by g_screen defined.
  if (pixels.x > 0 && pixels.y > 0) g_screen = pixels;
}

float Camera::aspect() const { return g_screen.x / g_screen.y; }

// Size 5 on 1080 x 1920 gives {2.8125, 5}; screen x 1080 then lies 2.8125 right of the camera.
Vec2 Camera::HalfExtent() const { return {orthographicSize * aspect(), orthographicSize}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 half = HalfExtent();
  Vec3 c = gameObject().position();
  float wx = c.x + (screen.x / g_screen.x * 2.0f - 1.0f) * half.x;
  float wy = c.y + (screen.y / g_screen.y * 2.0f - 1.0f) * half.y;
  return {wx, wy, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 half = HalfExtent();
  Vec3 c = gameObject().position();
  float sx = ((world.x - c.x) / half.x + 1.0f) * 0.5f * g_screen.x;
  float sy = ((world.y - c.y) / half.y + 1.0f) * 0.5f * g_screen.y;
  return {sx, sy, world.z};
}

}  // namespace engine
