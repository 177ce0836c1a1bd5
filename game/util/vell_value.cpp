/*
 * Writes supported types into the single text field of VellValue and reads them back on
 * conversion. Lists and vectors share the ";" format of VellExtensions, while single reals use a
 * fixed three decimals. The implicit conversions replace a failed parse with a default, whereas
 * VellValueTypeConverter passes the failure on as none.
 */
#include "game/util/vell_value.h"

#include <cmath>
#include <cstdio>

#include "game/util/number_text.h"
#include "game/util/vell_extensions.h"

namespace Kestrum {

namespace {
std::string ThreeDecimals(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", value);
  return buf;
}

template <class T>
T Parse(const std::string& text) {
  return ParseNumberText<T>(text).value_or(T{});
}
}  // namespace

VellValue::VellValue(float value) : Value(ThreeDecimals(value)) {}
VellValue::VellValue(double value) : Value(ThreeDecimals(value)) {}
VellValue::VellValue(int value) : Value(std::to_string(value)) {}
// Components use the shortest exact form, not three decimals, so they survive the trip through
// text: (1.5, 0, 2) is stored as "1.5;0;2".
VellValue::VellValue(engine::Vec3 value)
    : Value(VellExtensions::ToText(value.x) + ";" + VellExtensions::ToText(value.y) + ";" +
            VellExtensions::ToText(value.z)) {}
VellValue::VellValue(const std::vector<int>& list) : Value(VellExtensions::ToStringLine(list)) {}
VellValue::VellValue(const std::vector<float>& list) : Value(VellExtensions::ToStringLine(list)) {}
// Items are not escaped, so one that contains ";" comes back as several.
VellValue::VellValue(const std::vector<std::string>& list)
    : Value(VellExtensions::ToStringLine(list)) {}

engine::Vec3 VellValue::ToVector3() const {
  // One unreadable component empties the whole list and so gives the zero vector, as do fewer than
  // three components. Components past the third are ignored.
  std::vector<float> parts = VellExtensions::ToListFloat(Value).value_or(std::vector<float>{});
  if (parts.size() < 3) return {};
  return {parts[0], parts[1], parts[2]};
}

VellValue::operator double() const {
  return Parse<double>(Value);
}
VellValue::operator float() const {
  return Parse<float>(Value);
}
VellValue::operator int() const {
  return Parse<int>(Value);
}
VellValue::operator std::vector<float>() const {
  return VellExtensions::ToListFloat(Value).value_or(std::vector<float>{});
}
VellValue::operator std::vector<int>() const {
  // The default ignoreValue of ToListInt applies here, so "4;-1;7" reads as {4, 7}.
  return VellExtensions::ToListInt(Value).value_or(std::vector<int>{});
}
VellValue::operator std::vector<std::string>() const {
  return VellExtensions::ToListString(Value);
}

std::optional<VellValue> VellValueTypeConverter::ConvertFrom(double number) {
  // Checked first because the text format would otherwise store an infinity or NaN as a word.
  if (!std::isfinite(number)) return std::nullopt;
  return VellValue(number);
}

std::optional<double> VellValueTypeConverter::ToNumber(std::string_view text) {
  std::optional<double> value = ParseNumberText<double>(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace Kestrum
