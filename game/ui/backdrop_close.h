#pragma once
// The dimmed backdrop behind a popup, made pressable: a press that lands on it, outside the
// popup's box, means the player is done with the popup (often it is a second press on the
// very button that opened it, now under the backdrop). It closes the popup through the
// popup's own close button, so the close does what that button does.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

namespace piecewise {

class BackdropClose : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("closeBtn", &Self::closeBtn);
  }

  engine::Ref<engine::Button> closeBtn;

  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace piecewise
