#pragma once
// A circle of `radius` around the collider's offset. A stretched object keeps a round
// collider: the radius follows the larger of the two scale factors.

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Collider2D::Reflect(f);
    f.Add("radius", &Self::radius);
  }

  float radius = 0.5f;

  void AppendShapeKey(std::vector<float>& key) const override;

 protected:
  void AppendPieces(Vec2 center, Vec2 scale, std::vector<ShapePiece>& out) const override;
};

}  // namespace engine
