#pragma once
// An on/off switch drawn as a handle sliding between two mirrored positions over a
// background that follows the state. The authored handle position is the off position.

#include "engine/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace piecewise {

class SwitchToggle : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("uiHandleRectTransform", &Self::uiHandleRectTransform)
        .Add("backgroundImage", &Self::backgroundImage)
        .Add("sprOn", &Self::sprOn)
        .Add("sprOff", &Self::sprOff)
        .Add("toggle", &Self::toggle);
  }
  static constexpr float kSlideSeconds = 0.4f;

  void Awake() override;
  void OnDestroy() override;
  void OnSwitch(bool on);

  engine::Ref<engine::RectTransform> uiHandleRectTransform;
  engine::Ref<engine::Image> backgroundImage;
  engine::Sprite sprOn;
  engine::Sprite sprOff;
  engine::Ref<engine::Toggle> toggle;
  engine::Vec2 handlePosition{};

 private:
  int listener_ = 0;
};

}  // namespace piecewise
