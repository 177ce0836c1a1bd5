#pragma once
// A column's string: a quadratic Bezier curve from point1 through the pull of point2 to
// point3, drawn as a polyline by the line renderer on the same object and redrawn every
// frame. `emission` is how many samples a unit of the curve parameter takes; it is held to
// a range that a phone draws in a blink, whatever the scene says.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class LineRenderer;
}

namespace piecewise {

class MG10_CurveLine : public engine::Component {
 public:
  static constexpr float kLeastEmission = 1.0f;
  static constexpr float kMostEmission = 256.0f;
  static constexpr float kDefaultEmission = 24.0f;
  // How far below the middle of its ends the pull of a string hangs at the win.
  static constexpr float kHangDepth = 5.0f;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("point1", &Self::point1)
        .Add("point2", &Self::point2)
        .Add("point3", &Self::point3)
        .Add("emission", &Self::emission)
        .Add("spr", &Self::spr);
  }

  void Awake() override;
  void LateUpdate() override { UpdateCurveLine(); }

  // Rebuilds the polyline from the three points and hands it to the line renderer.
  void UpdateCurveLine();
  // The string hangs evenly: its pull straight below the middle of its ends.
  void SetPerfectShape();
  static engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) { return a + (b - a) * t; }

  // The samples a redraw takes for an emission: one every 1/emission of the parameter from
  // 0 to 1, with the emission held between kLeastEmission and kMostEmission (a value that
  // is not a number takes kDefaultEmission).
  static int SampleCount(float emission);
  const std::vector<engine::Vec3>& points() const { return listLerpPoint; }

  engine::Ref<engine::GameObject> point1;
  engine::Ref<engine::GameObject> point2;
  engine::Ref<engine::GameObject> point3;
  float emission = kDefaultEmission;
  engine::Sprite spr;

 private:
  std::string Where() const;
  static float SaneEmission(float emission);
  // An emission out of range is told once and held to the range.
  void KeepEmissionSane();

  std::vector<engine::Vec3> listLerpPoint;
  engine::Ref<engine::LineRenderer> lineRenderer;
  bool warnedPoints_ = false;
  bool warnedRenderer_ = false;
};

}  // namespace piecewise
