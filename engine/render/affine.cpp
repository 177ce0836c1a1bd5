/*
 * Builds, composes and inverts 2D affine maps for scene objects. FromTRS turns a position, an
 * angle in degrees and a scale into a map; LocalOf feeds it an object's local values, and WorldOf
 * multiplies those maps up the parent chain. The right operand is applied first, so ancestors
 * stand on the left of the product.
 */
#include "engine/render/affine.h"

#include <algorithm>

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

Affine2 Affine2::FromTRS(Vec2 position, float degrees, Vec2 scale) {
  // Most objects are not turned; skip the trigonometry for them.
  if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
  float r = degrees * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  // Scale comes first, then the turn, then the move: 90 degrees with scale {2, 3} sends (1, 0) to
  // (0, 2) and (0, 1) to (-3, 0), plus the position.
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine2 Affine2::LocalOf(const GameObject& object) {
  Vec3 s = object.localScale();
  return FromTRS(object.localPosition().xy(), object.localRotation(), {s.x, s.y});
}

Affine2 Affine2::WorldOf(const GameObject& object) {
  Affine2 local = LocalOf(object);
  return object.parent() ? WorldOf(*object.parent()) * local : local;
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine2::Invert(Affine2& out) const {
  float det = Determinant();
  if (std::fabs(det) < 1e-12f) {
    out = Affine2{};
    return false;
  }
  float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  // Uses the inverse a to d written just above, so those must be set first.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

Rect Affine2::BoundsOf(Rect r) const {
  Vec2 corners[4] = {Apply({r.x, r.y}), Apply({r.x + r.w, r.y}), Apply({r.x, r.y + r.h}),
                     Apply({r.x + r.w, r.y + r.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
