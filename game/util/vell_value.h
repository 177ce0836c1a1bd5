#pragma once
// A value kept as text, converting to and from the supported types without explicit
// calls. A text that does not parse as the type asked for converts to 0 (numbers), the
// zero vector, or an empty list.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"

namespace Kestrum {

struct VellValue {
  std::string Value;

  VellValue() = default;
  VellValue(std::string text) : Value(std::move(text)) {}
  VellValue(const char* text) : Value(text) {}
  VellValue(float value);   // "0.000"
  VellValue(double value);  // "0.000"
  VellValue(int value);
  VellValue(engine::Vec3 value);  // "x;y;z"
  VellValue(const std::vector<int>& list);
  VellValue(const std::vector<float>& list);
  VellValue(const std::vector<std::string>& list);

  engine::Vec3 ToVector3() const;
  const std::string& ToString() const { return Value; }

  operator std::string() const { return Value; }
  operator double() const;
  operator float() const;
  operator int() const;
  operator engine::Vec3() const { return ToVector3(); }
  operator std::vector<float>() const;
  operator std::vector<int>() const;
  operator std::vector<std::string>() const;

  bool operator==(const VellValue&) const = default;
};

// Converts VellValues to and from text and numbers for code that handles values without
// knowing their kind (settings lists, debug panels). Unlike the implicit conversions, a
// text that is not a number answers none instead of 0.
//
//   text -> VellValue    every text is a value: the text itself becomes Value
//   VellValue -> text    Value, unchanged
//   double -> VellValue  three decimals, as VellValue(double) writes them (1.5 gives
//                        "1.500"); a number that is not finite answers none
//   VellValue -> double  Value read whole as one decimal real ("2.25", "-3", "+1e3"); a
//                        text with anything else in it, empty, or not finite answers none
//
// So a text comes back unchanged, and a number comes back rounded to three decimals.
class VellValueTypeConverter {
 public:
  template <class T>
  static constexpr bool CanConvertFrom() {
    return std::is_same_v<T, std::string> || std::is_same_v<T, double>;
  }
  template <class T>
  static constexpr bool CanConvertTo() {
    return std::is_same_v<T, std::string> || std::is_same_v<T, double>;
  }

  static VellValue ConvertFrom(std::string_view text) { return VellValue(std::string(text)); }
  static std::optional<VellValue> ConvertFrom(double number);

  template <class T>
  requires(CanConvertTo<T>()) static std::optional<T> ConvertTo(const VellValue& value) {
    if constexpr (std::is_same_v<T, std::string>)
      return value.Value;
    else
      return ToNumber(value.Value);
  }

 private:
  static std::optional<double> ToNumber(std::string_view text);
};

}  // namespace Kestrum
