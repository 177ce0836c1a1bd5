#pragma once
// Enumerations written by name in files ("tiled", "MiddleCenter"), which reads better than
// the bare numbers the default codec uses; numbers are still accepted. An enumeration opts
// in by specialising EnumNames with its table and FieldCodec with NamedEnumCodec.

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/scene/field_codec.h"

namespace engine {

template <class E>
struct EnumNames;  // static constexpr std::array<std::pair<E, const char*>, N> kTable

template <class E>
struct NamedEnumCodec {
  static Json Save(const E& v, const SaveContext&) {
    for (const auto& [value, name] : EnumNames<E>::kTable)
      if (value == v) return name;
    return static_cast<std::int64_t>(v);
  }
  static bool Load(const Json& j, E& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
      auto n = j.get<std::int64_t>();
      for (const auto& entry : EnumNames<E>::kTable)
        if (static_cast<std::int64_t>(entry.first) == n) return (v = entry.first, true);
    } else if (j.is_string()) {
      std::string s = j.get<std::string>();
      for (const auto& [value, name] : EnumNames<E>::kTable)
        if (SameName(s, name)) return (v = value, true);
    }
    std::string expected;
    for (const auto& entry : EnumNames<E>::kTable)
      expected += (expected.empty() ? "\"" : ", \"") + std::string(entry.second) + "\"";
    return ctx.Fail("expected one of " + expected);
  }
  static bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return i == a.size() && !b[i];
  }
};

}  // namespace engine
