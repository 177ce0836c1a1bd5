#pragma once
// A window onto what an object's children draw: sprites, lines and world-space canvases
// anywhere below the object show only inside `rect`, a rectangle in the object's local
// units (lower-left corner and size). A strip that slides behind a frame is the strip as a
// child of the frame, and a mask of the frame's size on the frame. What the object draws
// itself is not clipped. A mask inside a masked object shows only where both windows meet.
//
// The window is upright on the screen: a turned mask clips to the upright box around its
// turned rectangle.

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class RectMask : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("rect", &Self::rect);
  }

  Rect rect{-0.5f, -0.5f, 1, 1};
};

}  // namespace engine
