#pragma once
// The names of the game's sounds and their volume groups. Files write them by name
// ("GAMEBGM", "MUSIC"); numbers are accepted too.

#include <array>
#include <utility>

#include "engine/render/named_enum_codec.h"

namespace piecewise {

enum class SoundName : int {
  CANPUTDOWN = 0,
  CORRECT = 1,
  GAMEBGM = 2,
  GAMEWIN = 3,
  PAPERTOUCH = 4,
  PAPERMOVEMENT = 5,
  PAPERDOWN = 6,
  PERFECT = 7,
  PICKCOIN = 8,
  UICLICK = 9,  // every button's click
};

enum class SoundType : int {
  SFX = 0,
  MUSIC = 1,
};

}  // namespace piecewise

namespace engine {

template <>
struct EnumNames<piecewise::SoundName> {
  using N = piecewise::SoundName;
  static constexpr std::array<std::pair<N, const char*>, 10> kTable{{
      {N::CANPUTDOWN, "CANPUTDOWN"},
      {N::CORRECT, "CORRECT"},
      {N::GAMEBGM, "GAMEBGM"},
      {N::GAMEWIN, "GAMEWIN"},
      {N::PAPERTOUCH, "PAPERTOUCH"},
      {N::PAPERMOVEMENT, "PAPERMOVEMENT"},
      {N::PAPERDOWN, "PAPERDOWN"},
      {N::PERFECT, "PERFECT"},
      {N::PICKCOIN, "PICKCOIN"},
      {N::UICLICK, "UICLICK"},
  }};
};
template <>
struct FieldCodec<piecewise::SoundName> : NamedEnumCodec<piecewise::SoundName> {};

template <>
struct EnumNames<piecewise::SoundType> {
  using T = piecewise::SoundType;
  static constexpr std::array<std::pair<T, const char*>, 2> kTable{{
      {T::SFX, "SFX"},
      {T::MUSIC, "MUSIC"},
  }};
};
template <>
struct FieldCodec<piecewise::SoundType> : NamedEnumCodec<piecewise::SoundType> {};

}  // namespace engine
