#pragma once
// Reads a whole text as one decimal number, as the value texts of the game write them: an
// optional single sign ("+" or "-") and the digits, nothing before or after. "+-5" and
// "-+5" are no numbers.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace Kestrum {

template <class T>
std::optional<T> ParseNumberText(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars reads a "-" itself but no "+"; a "+" is dropped here, and whatever follows
  // it must be the digits, not a second sign.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && (*first == '-' || *first == '+')) return std::nullopt;
  }
  if (first == last) return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace Kestrum
