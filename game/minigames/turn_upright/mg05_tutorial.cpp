/*
 * Moves the hand by advancing one angle with the frame time and placing the child on the circle
 * that HandAt computes from it.
 */
#include "game/minigames/turn_upright/mg05_tutorial.h"

#include <cmath>

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG05_Tutorial)

void MG05_Tutorial::Start() {
  if (!gameObject().FindChild(kHandChild))
    engine::Log::Warning("MG05_Tutorial on " + engine::World::PathOf(gameObject()) +
                         ": no child \"Hand\"; nothing shows the move");
  Place();
}

void MG05_Tutorial::Update() {
  // Zero or a negative time leaves the hand at its angle and avoids a division by zero; 2.4
  // seconds give 150 degrees per second.
  if (secondsPerTurn > 0)
    angle = engine::NormalizeAngle360(angle + engine::Time::deltaTime() * 360.0f / secondsPerTurn);
  Place();
}

engine::Vec2 MG05_Tutorial::HandAt(float degrees) const {
  const float r = degrees * engine::kDegToRad;
  // The starting angle of -90 puts the hand straight below the centre.
  return centre + engine::Vec2{std::cos(r), std::sin(r)} * radius;
}

void MG05_Tutorial::Place() {
  engine::GameObject* hand = gameObject().FindChild(kHandChild);
  if (!hand) return;
  if (auto* rect = hand->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(HandAt(angle));
}

}  // namespace piecewise
