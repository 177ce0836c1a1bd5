/*
 * Parses hex colours and wraps angles into fixed windows. The turn between two angles is their
 * wrapped difference, and easing moves by a share of that turn, so both rest on NormalizeAngle180.
 */
#include "engine/math.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// `out` is written only after every digit has parsed, so a refused string leaves it as it was.
// With six digits alpha stays 1.
bool Color::FromHex(const char* hex, Color& out) {
  if (!hex || hex[0] != '#') return false;
  std::size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

float NormalizeAngle180(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  // Shifting by half a turn puts the cut at 180: 270 becomes 450, then 90, and ends as -90.
  float a = std::fmod(degrees + 180.0f, 360.0f);  // (-360, 360)
  if (a < 0) a += 360.0f;
  a -= 180.0f;
  // fmod of a value just below a whole turn can round up onto the open end.
  return a >= 180.0f ? -180.0f : a;
}

float NormalizeAngle360(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative remainder plus 360 can round to 360 itself, which is outside the window.
  return a >= 360.0f ? 0.0f : a;
}

float DeltaAngle(float from, float to) {
  float turn = NormalizeAngle180(to - from);
  return turn == -180.0f ? 180.0f : turn;
}

float Atan2Degrees(float dy, float dx) {
  if (dx == 0 && dy == 0) return 0;
  float a = std::atan2(dy, dx) * kRadToDeg;
  // atan2 gives -180 for a negative zero dy; rounding can step just past either end.
  return a <= -180.0f || a > 180.0f ? 180.0f : a;
}

float ApproachAngle(float from, float to, float rate, float dt) {
  // Written as negations so that a NaN rate or step also stays put.
  if (!(rate > 0) || !(dt > 0)) return from;
  float share = 1.0f - std::exp(-rate * dt);
  // The result is not wrapped: going from 350 towards 10 it climbs towards 370.
  return from + DeltaAngle(from, to) * share;
}

}  // namespace engine
