#pragma once
// An invisible graphic: it draws nothing but catches touches over its rectangle, so that an
// empty area can take or block input.

#include "engine/ui/graphic.h"

namespace engine {

class TouchArea : public Graphic {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Graphic::Reflect(f);
  }
  void Populate(DrawList&, const Affine2&, Rect, float) const override {}
};

}  // namespace engine
