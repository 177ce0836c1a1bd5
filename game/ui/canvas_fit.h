#pragma once
// Canvas helpers for screens of other shapes than the 9:16 the layouts are made for: a
// squat screen (height under 1.6 widths) scales the layout by height so nothing is cut off
// at the top and bottom, a very tall one (over 2.1 widths) scales by width so the sides fit.

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

// The match of a canvas scaler authored with `authored` once both components below have
// fitted it to a screen of `screen` pixels.
float FittedMatch(float authored, engine::Vec2 screen);

class AddRenderCamera2Canvas : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>&) {}
  static constexpr float kSquatRatio = 1.6f;
  void Awake() override;
};

class FixResolution : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>&) {}
  static constexpr float kTallRatio = 2.1f;
  void Start() override;
};

}  // namespace piecewise
