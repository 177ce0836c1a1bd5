/*
 * Shifts the texture rectangle of the object's raw image by speed times frame time, so the pace
 * does not depend on the frame rate.
 */
#include "game/sandbox/sandbox_scroller.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/raw_image.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(SandboxScroller)

void SandboxScroller::Update() {
  auto* image = gameObject().GetComponent<engine::RawImage>();
  if (!image) return;
  float dt = engine::Time::deltaTime();
  image->uvRect.x += speed.x * dt;
  image->uvRect.y += speed.y * dt;
}

}  // namespace piecewise
