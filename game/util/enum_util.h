#pragma once
// Names and values of an enumeration. C++ keeps no names at run time, so an enumeration
// used here declares its members once, next to itself, through a function found by
// argument-dependent lookup:
//
//   enum class Mood { Calm, Happy };
//   constexpr auto EnumEntries(Mood) {
//     return std::array{std::pair{Mood::Calm, std::string_view("Calm")},
//                       std::pair{Mood::Happy, std::string_view("Happy")}};
//   }

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace piecewise {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumEntries(e);
};

class EnumUtil {
 public:
  // Ordered by numeric value, read as unsigned.
  template <NamedEnum E>
  static std::vector<std::pair<E, std::string_view>> SortedEntries() {
    auto table = EnumEntries(E{});
    std::vector<std::pair<E, std::string_view>> entries(table.begin(), table.end());
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return static_cast<U>(a.first) < static_cast<U>(b.first);
    });
    return entries;
  }
  template <NamedEnum E>
  static std::vector<std::string> FromEnumToStringArray() {
    std::vector<std::string> names;
    for (const auto& [value, name] : SortedEntries<E>()) names.emplace_back(name);
    return names;
  }
  template <NamedEnum E>
  static std::vector<E> FromEnumToArray() {
    std::vector<E> values;
    for (const auto& [value, name] : SortedEntries<E>()) values.push_back(value);
    return values;
  }
  // The member named `name`; none for an unknown name.
  template <NamedEnum E>
  static std::optional<E> Parse(std::string_view name, bool ignoreCase = true) {
    for (const auto& [value, member] : EnumEntries(E{}))
      if (Same(member, name, ignoreCase)) return value;
    return std::nullopt;
  }

 private:
  static bool Same(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto ca = static_cast<unsigned char>(a[i]);
      const auto cb = static_cast<unsigned char>(b[i]);
      if (ignoreCase ? std::tolower(ca) != std::tolower(cb) : ca != cb) return false;
    }
    return true;
  }
};

}  // namespace piecewise
