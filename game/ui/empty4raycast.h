#pragma once
// An invisible area that still catches touches: it draws nothing, yet the pointer finds it
// like any other graphic, so it can block input (a popup's backdrop) or widen a target.

#include "engine/ui/graphic.h"

namespace piecewise {

class Empty4Raycast : public engine::Graphic {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    engine::Graphic::Reflect(f);
  }
  void Populate(engine::DrawList&, const engine::Affine2&, engine::Rect, float) const override {}
};

}  // namespace piecewise
