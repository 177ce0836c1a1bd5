#pragma once
// Plays a 3D vector held in a member of another component, chosen in the scene file.

#include "engine/math.h"
#include "game/util/axis_toggle.h"
#include "game/util/reflection_tween.h"

namespace piecewise {

class Vector3ReflectionTween : public ReflectionTween<engine::Vec3> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    engine::TweenPlayer<engine::Vec3>::Reflect(f);
    f.Add("valueVector3", &Self::valueVector3)
        .Add("extraValue", &Self::extraValue)
        .Add("toggle", &Self::toggle);
  }

  ReflectedMember<engine::Vec3> valueVector3;
  AxisToggle<3> toggle;

 protected:
  const ReflectedMember<engine::Vec3>& mainMember() const override { return valueVector3; }
};

}  // namespace piecewise
