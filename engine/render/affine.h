#pragma once
// A 2D affine map (rotation, scale, translation): how an object's local space lands in the
// world, and how the world lands on the screen. Drawing and UI hit tests compose these once
// per object instead of walking the parent chain for every corner.

#include "engine/math.h"

namespace engine {

class GameObject;

struct Affine2 {
  // p' = (a*x + c*y + tx, b*x + d*y + ty)
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 FromTRS(Vec2 position, float degrees, Vec2 scale);
  // The object's own local-to-parent map.
  static Affine2 LocalOf(const GameObject& object);
  // Local-to-world, through every ancestor.
  static Affine2 WorldOf(const GameObject& object);

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  // The upright box around the rectangle once mapped (the four corners' extremes).
  Rect BoundsOf(Rect r) const;
  float Determinant() const { return a * d - b * c; }
  // Identity when the map is degenerate (a zero scale): nothing maps back onto it.
  bool Invert(Affine2& out) const;
};

}  // namespace engine
