#pragma once
// Draws a polyline of constant width through its points, in world space or in the
// object's local space. Sorted with the sprite renderers.

#include <vector>

#include "engine/math.h"
#include "engine/render/affine.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class DrawList;

class LineRenderer : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("points", &Self::points)
        .Add("useWorldSpace", &Self::useWorldSpace)
        .Add("width", &Self::width)
        .Add("color", &Self::color)
        .Add("sortingOrder", &Self::sortingOrder);
  }

  std::vector<Vec3> points;
  bool useWorldSpace = true;
  float width = 0.1f;  // world units (local units when not in world space)
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositions(std::vector<Vec3> newPoints) { points = std::move(newPoints); }
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;

  // `worldToCanvas` maps world space to the canvas; local points go through
  // `objectToWorld` first.
  void AppendTo(DrawList& out, const Affine2& worldToCanvas, const Affine2& objectToWorld) const;
};

}  // namespace engine
