#pragma once
// Plays a number held in a member of another component, chosen in the scene file.

#include "game/util/reflection_tween.h"

namespace piecewise {

class FloatReflectionTween : public ReflectionTween<float> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    engine::TweenPlayer<float>::Reflect(f);
    f.Add("valueFloat", &Self::valueFloat).Add("extraValue", &Self::extraValue);
  }

  ReflectedMember<float> valueFloat;

 protected:
  const ReflectedMember<float>& mainMember() const override { return valueFloat; }
};

}  // namespace piecewise
