#include "game/core/play_area.h"

#include <algorithm>
#include <cmath>

namespace piecewise {
namespace {

// The offset along one axis that brings [lo, lo + size] inside [areaLo, areaHi].
float ClampSpan(float lo, float size, float areaLo, float areaHi) {
  if (size >= areaHi - areaLo) return (areaLo + areaHi - size) / 2 - lo;
  if (lo < areaLo) return areaLo - lo;
  if (lo + size > areaHi) return areaHi - (lo + size);
  return 0;
}

}  // namespace

engine::Vec2 PlayArea::OffsetInto(engine::Rect area, engine::Rect bounds) {
  return {ClampSpan(bounds.x, bounds.w, area.x, area.x + area.w),
          ClampSpan(bounds.y, bounds.h, area.y, area.y + area.h)};
}

engine::Vec2 PlayArea::ClampInto(engine::Rect area, engine::Rect bounds, engine::Vec2 position,
                                 engine::Vec2 to) {
  const engine::Vec2 move = to - position;
  return to + OffsetInto(area, {bounds.x + move.x, bounds.y + move.y, bounds.w, bounds.h});
}

engine::Rect PlayArea::Within(engine::Rect area) {
  return engine::Intersection(area, World()).value_or(World());
}

CameraFit CameraFit::For(engine::Vec2 screen, float takenTop, float takenBottom) {
  const engine::Rect area = PlayArea::World();
  CameraFit fit;
  const float freeHeight = std::max(screen.y - takenTop - takenBottom, 1.0f);
  if (screen.x <= 0 || screen.y <= 0)
    return {PlayArea::kReferenceHeight / 2 / PlayArea::kPixelsPerUnit, {}};
  const float pixelsPerUnit = std::min(screen.x / area.w, freeHeight / area.h);
  fit.orthographicSize = screen.y / 2 / pixelsPerUnit;
  // The centre of the free band shows the centre of the play area.
  const float bandCentre = takenBottom + freeHeight / 2;
  const float areaCentreY = area.y + area.h / 2;
  // To a thousandth of a unit (a tenth of a reference pixel), so that the reference screen's
  // view sits exactly on the origin rather than a rounding error off it.
  const auto tidy = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
  fit.position = {tidy(area.x + area.w / 2),
                  tidy(areaCentreY - (bandCentre - screen.y / 2) / pixelsPerUnit)};
  return fit;
}

}  // namespace piecewise
