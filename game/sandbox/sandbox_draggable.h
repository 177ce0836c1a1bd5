#pragma once
// Sandbox only: a sprite the pointer can pick up and move. It needs a 2D collider for the
// pointer to find it, and lifts a little while held.

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class SandboxDraggable : public engine::Component {
 public:
  static constexpr float kLift = 1.06f;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("liftedOrder", &Self::liftedOrder);
  }

  int liftedOrder = 50;  // the renderer's sorting order while held, so it passes over others

  bool held() const { return held_; }

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

 private:
  engine::Vec2 PointerInWorld() const;
  bool held_ = false;
  engine::Vec2 grab_{};
  engine::Vec3 restScale_{1, 1, 1};
  int restOrder_ = 0;
};

}  // namespace piecewise
