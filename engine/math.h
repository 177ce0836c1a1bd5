#pragma once
// Small value types shared by every engine module.

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // "#RRGGBB" or "#RRGGBBAA"; returns false on anything else.
  static bool FromHex(const char* hex, Color& out);
};

// A rectangle by its lower-left corner and size (texture rectangles, UI rects).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The smallest rectangle holding both.
inline Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Where the two overlap; none when they only touch or lie apart.
inline std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Angles in degrees about z. Every puzzle that turns something reads its angle back in one
// of two windows: signed around upright, or as a heading once round the circle.
// `degrees` in [-180, 180).
float NormalizeAngle180(float degrees);
// `degrees` in [0, 360).
float NormalizeAngle360(float degrees);
// The signed turn in (-180, 180] that brings `from` onto an angle equal to `to` modulo 360
// (350 to 10 is +20; exactly half a circle turns +180).
float DeltaAngle(float from, float to);
// The angle of the direction (dx, dy) in degrees, in (-180, 180]; 0 for (0, 0).
float Atan2Degrees(float dy, float dx);
// Moves `from` towards `to` the shortest way, closing the share 1 - exp(-rate * dt) of the
// gap, so that the same rate gives the same motion at any frame rate. A rate or a step of
// zero or less stays put; the result lands on an angle equal to `to` only in the limit.
float ApproachAngle(float from, float to, float rate, float dt);

}  // namespace engine
