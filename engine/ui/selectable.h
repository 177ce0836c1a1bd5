#pragma once
// The base of the controls a player presses (buttons, toggles, sliders): they react only
// while interactable themselves and not inside a canvas group that is not interactable.
// The pointer reaches them through the input router's OnPointerDown / OnPointerUp and
// OnBeginDrag / OnDrag / OnEndDrag.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class Selectable : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("interactable", &Self::interactable);
  }

  bool interactable = true;

  bool IsInteractable() const;
};

}  // namespace engine
