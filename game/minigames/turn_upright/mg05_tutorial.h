#pragma once
// The how-to-play hand of the first turn-upright level: on its world-space canvas, the hand
// (child "Hand", a RectTransform with an image that catches no touch) keeps circling a part
// anticlockwise, showing the player to turn it by going round it. The controller removes
// it as soon as the player turns a part.

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class MG05_Tutorial : public engine::Component {
 public:
  static constexpr const char* kHandChild = "Hand";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("centre", &Self::centre)
        .Add("radius", &Self::radius)
        .Add("secondsPerTurn", &Self::secondsPerTurn)
        .Add("angle", &Self::angle);
  }

  void Start() override;
  void Update() override;

  // Where the hand is at `angle` degrees round the circle, in canvas units.
  engine::Vec2 HandAt(float degrees) const;

  engine::Vec2 centre{};  // the part's centre, canvas units
  float radius = 150;
  float secondsPerTurn = 2.4f;
  float angle = -90;  // where the hand is now, degrees from the right, anticlockwise

 private:
  void Place();
};

}  // namespace piecewise
