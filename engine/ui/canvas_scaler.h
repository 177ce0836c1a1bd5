#pragma once
// Scales a screen-space canvas so that a layout made for the reference resolution fits the
// screen: by width (match 0), by height (match 1) or in between, blended in log space so
// that halfway means "as much wider as taller".

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("referenceResolution", &Self::referenceResolution)
        .Add("matchWidthOrHeight", &Self::matchWidthOrHeight);
  }

  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0..1

  // Screen pixels per canvas unit on a screen of `screen` pixels.
  float ScaleFactor(Vec2 screen) const;
};

}  // namespace engine
