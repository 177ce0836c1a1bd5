#pragma once
// An outline of `points` in the object's frame (before scale), relative to the offset.
// The outline may be concave and wound either way; fewer than three usable corners make
// no shape.

#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Collider2D::Reflect(f);
    f.Add("points", &Self::points);
  }

  std::vector<Vec2> points;

  void AppendShapeKey(std::vector<float>& key) const override;

 protected:
  void AppendPieces(Vec2 center, Vec2 scale, std::vector<ShapePiece>& out) const override;
};

}  // namespace engine
