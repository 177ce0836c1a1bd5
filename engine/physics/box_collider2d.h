#pragma once
// A rectangle of `size` centred on the collider's offset.

#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Collider2D::Reflect(f);
    f.Add("size", &Self::size);
  }

  Vec2 size{1, 1};

  void AppendShapeKey(std::vector<float>& key) const override;

 protected:
  void AppendPieces(Vec2 center, Vec2 scale, std::vector<ShapePiece>& out) const override;
};

}  // namespace engine
