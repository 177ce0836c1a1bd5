/*
 * Samples a quadratic Bezier curve between two end objects, bent by a third, and hands the points
 * to the LineRenderer found in Awake. UpdateCurveLine rebuilds the whole list on each call, so
 * moving the three objects is enough to reshape the string. SetPerfectShape moves the middle
 * object first and then redraws.
 */
#include "game/minigames/match_columns/mg10_curve_line.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG10_CurveLine)

std::string MG10_CurveLine::Where() const {
  return "MG10_CurveLine on " + engine::World::PathOf(gameObject());
}

float MG10_CurveLine::SaneEmission(float e) {
  // std::clamp would let a NaN through, because every comparison with it is false, and the cast to
  // int in SampleCount would then be undefined.
  if (std::isnan(e)) return kDefaultEmission;
  return std::clamp(e, kLeastEmission, kMostEmission);
}

int MG10_CurveLine::SampleCount(float e) {
  // t = k / emission for k = 0, 1, ... while t <= 1.
  return static_cast<int>(std::floor(SaneEmission(e))) + 1;
}

void MG10_CurveLine::Awake() {
  lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
  if (!lineRenderer) {
    engine::Log::Warning(Where() + ": has no LineRenderer on its object; the string is not drawn");
    warnedRenderer_ = true;
  }
  KeepEmissionSane();
}

void MG10_CurveLine::KeepEmissionSane() {
  const float sane = SaneEmission(emission);
  // NaN equals nothing, so it also gets past this test and is replaced. Once the sane value is
  // stored, later frames return here without warning again.
  if (sane == emission) return;
  engine::Log::Warning(Where() + ": emission " + std::to_string(emission) + " is not from " +
                       std::to_string(kLeastEmission) + " to " + std::to_string(kMostEmission) +
                       " samples a unit; the string is drawn with " + std::to_string(sane));
  emission = sane;
}

void MG10_CurveLine::UpdateCurveLine() {
  KeepEmissionSane();
  // Cleared even when a point is missing, so the renderer then receives an empty list instead of
  // the previous string.
  listLerpPoint.clear();
  const engine::GameObject* p1 = point1.get();
  const engine::GameObject* p2 = point2.get();
  const engine::GameObject* p3 = point3.get();
  if (!p1 || !p2 || !p3) {
    if (!warnedPoints_)
      engine::Log::Warning(Where() +
                           ": point1, point2 and point3 must all be set; the string is not drawn");
    warnedPoints_ = true;
  } else {
    const engine::Vec3 a = p1->position(), c = p3->position();
    const engine::Vec2 b = p2->position().xy();
    const int samples = SampleCount(emission);
    const float e = SaneEmission(emission);
    listLerpPoint.reserve(static_cast<std::size_t>(samples) + 2);
    // The exact ends are added around the samples: they keep their own z, and the last one closes
    // the gap when a fractional emission stops short of t = 1.
    listLerpPoint.push_back(a);
    for (int k = 0; k < samples; ++k) {
      const float t = std::min(1.0f, static_cast<float>(k) / e);
      const engine::Vec2 first = Lerp(a.xy(), b, t);
      const engine::Vec2 second = Lerp(b, c.xy(), t);
      const engine::Vec2 at = Lerp(first, second, t);
      listLerpPoint.push_back({at.x, at.y, 0});
    }
    listLerpPoint.push_back(c);
  }
  if (engine::LineRenderer* line = lineRenderer.get()) {
    line->SetPositions(listLerpPoint);
  } else if (!warnedRenderer_) {
    engine::Log::Warning(Where() + ": has no LineRenderer on its object; the string is not drawn");
    warnedRenderer_ = true;
  }
}

void MG10_CurveLine::SetPerfectShape() {
  engine::GameObject* p1 = point1.get();
  engine::GameObject* p2 = point2.get();
  engine::GameObject* p3 = point3.get();
  if (p1 && p2 && p3) {
    const engine::Vec3 a = p1->position(), c = p3->position();
    // Only the control point drops by the full depth; the curve's middle hangs half as far. With
    // ends at y 4 and -2 the pull goes to -4 and the curve passes through y -1.5.
    p2->SetPosition({(a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f - kHangDepth, 0});
  }
  UpdateCurveLine();
}

}  // namespace piecewise
