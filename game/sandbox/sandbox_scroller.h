#pragma once
// Sandbox only: slides a raw image's texture rectangle at a steady speed, showing that the
// texture repeats endlessly.

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class SandboxScroller : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("speed", &Self::speed);
  }

  engine::Vec2 speed{0.25f, 0};  // texture widths and heights per second

  void Update() override;
};

}  // namespace piecewise
