/*
 * Turns a nine-way placement into fractions of a rectangle and pairs each value with a name for
 * NamedEnumCodec.
 */
#pragma once
// Where a text sits inside its rectangle.

#include "engine/math.h"
#include "engine/render/named_enum_codec.h"

namespace engine {

// AnchorFraction reads a value as row * 3 + column, rows from the top, so reordering or inserting
// entries moves text.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0, 0.5 or 1 across (x) and up (y).
inline Vec2 AnchorFraction(TextAnchor a) {
  // LowerCenter is 7: 7 % 3 = 1 gives x 0.5, and 7 / 3 = 2 gives y 1 - 2 * 0.5 = 0.
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::pair<TextAnchor, const char*>, 9> kTable{{
      {TextAnchor::UpperLeft, "UpperLeft"},
      {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},
      {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"},
      {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},
      {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"},
  }};
};
template <>
struct FieldCodec<TextAnchor> : NamedEnumCodec<TextAnchor> {};

}  // namespace engine
