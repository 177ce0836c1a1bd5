/*
 * Moves a sprite with the pointer: a press records the grab offset, scale and sorting order, drags
 * reposition the object, and release restores the scale and order. Drag and release do nothing
 * unless a press came first.
 */
#include "game/sandbox/sandbox_draggable.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(SandboxDraggable)

engine::Vec2 SandboxDraggable::PointerInWorld() const {
  engine::Camera* cam = engine::Camera::main();
  engine::Vec2 screen = engine::Input::mousePosition();
  // Without a main camera, screen coordinates stand in for world ones.
  return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
}

void SandboxDraggable::OnPointerDown() {
  engine::GameObject& o = gameObject();
  held_ = true;
  // Keeping this offset stops the sprite from jumping to the pointer: grabbed at x 2.5 while at 3,
  // it keeps 0.5 and lands at 4.5 when the pointer reaches 4.
  grab_ = o.position().xy() - PointerInWorld();
  restScale_ = o.localScale();
  o.SetLocalScale(restScale_ * kLift);
  if (auto* r = o.GetComponent<engine::SpriteRenderer>()) {
    restOrder_ = r->sortingOrder;
    r->sortingOrder = liftedOrder;
  }
}

void SandboxDraggable::OnPointerDrag() {
  if (!held_) return;
  engine::GameObject& o = gameObject();
  engine::Vec2 to = PointerInWorld() + grab_;
  o.SetPosition({to.x, to.y, o.position().z});
}

void SandboxDraggable::OnPointerUp() {
  if (!held_) return;
  held_ = false;
  gameObject().SetLocalScale(restScale_);
  if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->sortingOrder = restOrder_;
}

}  // namespace piecewise
