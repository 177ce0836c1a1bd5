#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/render/draw_list.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index >= 0 && index < positionCount()) points[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points[static_cast<std::size_t>(index)];
}

void LineRenderer::AppendTo(DrawList& out, const Affine2& worldToCanvas,
                            const Affine2& objectToWorld) const {
  if (points.size() < 2 || width <= 0) return;
  Affine2 m = useWorldSpace ? worldToCanvas : worldToCanvas * objectToWorld;
  float half = width * 0.5f;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i].xy(), b = points[i + 1].xy();
    Vec2 d = b - a;
    float len = d.Length();
    if (len <= 0) continue;
    Vec2 dir = d / len;
    // Square caps half a width past each end close the gaps where segments meet at an
    // angle; curves are sampled finely enough for this to read as a smooth line.
    Vec2 start = a - dir * half;
    Vec2 normal{-dir.y, dir.x};
    Affine2 segment{dir.x, dir.y, normal.x, normal.y, start.x, start.y};
    out.AddSolid(m * segment, {0, -half, len + width, width}, color);
  }
}

}  // namespace engine
