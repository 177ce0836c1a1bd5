#pragma once
// Plays a 2D vector held in a member of another component, chosen in the scene file.

#include "engine/math.h"
#include "game/util/axis_toggle.h"
#include "game/util/reflection_tween.h"

namespace piecewise {

class Vector2ReflectionTween : public ReflectionTween<engine::Vec2> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    engine::TweenPlayer<engine::Vec2>::Reflect(f);
    f.Add("valueVector2", &Self::valueVector2)
        .Add("extraValue", &Self::extraValue)
        .Add("toggle", &Self::toggle);
  }

  ReflectedMember<engine::Vec2> valueVector2;
  AxisToggle<2> toggle;

 protected:
  const ReflectedMember<engine::Vec2>& mainMember() const override { return valueVector2; }
};

}  // namespace piecewise
