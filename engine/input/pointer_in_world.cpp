/*
 * Converts the pointer's screen position to world x and y through the main camera, dropping the
 * resulting z.
 */
#include "engine/input/pointer_in_world.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace engine {

std::optional<Vec2> PointerInWorld() {
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  const Vec2 screen = Input::mousePosition();
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

}  // namespace engine
