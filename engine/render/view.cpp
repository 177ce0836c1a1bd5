/*
 * Builds the world-to-pixel map from one uniform scale and an offset that puts the camera's
 * position at the screen centre.
 */
#include "engine/render/view.h"

#include "engine/scene/game_object.h"

namespace engine {

float PixelsPerUnit(const Camera& camera) {
  // Half the view's height in world units: 1920 pixels at size 5 give 1920 / 10 = 192 per unit.
  float ortho = camera.orthographicSize;
  return ortho > 0 ? Camera::ScreenSize().y / (2.0f * ortho) : 0.0f;
}

Affine2 WorldToScreen(const Camera& camera) {
  float s = PixelsPerUnit(camera);
  Vec2 c = camera.gameObject().position().xy();
  Vec2 half = Camera::ScreenSize() * 0.5f;
  return {s, 0, 0, s, half.x - s * c.x, half.y - s * c.y};
}

}  // namespace engine
