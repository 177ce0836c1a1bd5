#pragma once
// The kinds of value a tween can carry, and the straight-line blend between two of them.
// Blends accept shares outside [0, 1], so overshooting eases overshoot the value too.

#include <concepts>

#include "engine/math.h"

namespace engine {

inline float TweenLerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
inline Color TweenLerp(Color a, Color b, float t) {
  return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t),
          TweenLerp(a.a, b.a, t)};
}
inline Rect TweenLerp(Rect a, Rect b, float t) {
  return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.w, b.w, t),
          TweenLerp(a.h, b.h, t)};
}

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color> || std::same_as<T, Rect>;

}  // namespace engine
