/*
 * Moves and turns the component's own object, one step per call.
 */
#include "game/util/move_controller.h"

#include <cmath>
#include <numbers>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MoveController)

void MoveController::Move(engine::Vec3 direction) {
  // At speed 3 and a 0.02 s frame the step is 0.06. The direction is not normalised, so a longer
  // one moves further.
  const float step = engine::Time::deltaTime() * speed;
  engine::Vec3 p = gameObject().position();
  gameObject().SetPosition(
      {p.x + direction.x * step, p.y + direction.y * step, p.z + direction.z * step});
}

void MoveController::Rotate(engine::Vec3 direction) {
  gameObject().SetLocalRotation(direction.z);
}

void MoveController::LookAt(const engine::GameObject& target) {
  const engine::Vec3 from = gameObject().position();
  const engine::Vec3 to = target.position();
  const float dx = to.x - from.x, dy = to.y - from.y;
  // Coinciding points give no direction, so the rotation stays.
  if (dx == 0 && dy == 0) return;
  const float degrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
  // atan2 counts from the x axis, the up axis lies 90 degrees on: a target straight above gives 90
  // - 90 = 0.
  gameObject().SetRotation(degrees - 90.0f);
}

}  // namespace piecewise
