#pragma once
// Sandbox only: wires the sandbox's button, toggle and slider to a status label, so that
// each control visibly does something.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace piecewise {

class SandboxPanel : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("button", &Self::button)
        .Add("toggle", &Self::toggle)
        .Add("slider", &Self::slider)
        .Add("status", &Self::status);
  }

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> status;

  int taps() const { return taps_; }
  std::string StatusLine() const;

  void Start() override;

 private:
  void Show();
  int taps_ = 0;
};

}  // namespace piecewise
