#pragma once
// One stored value and the key it lives under, as the store hands them out.

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// The number of each kind is what the store writes to disk: never renumber.
enum class StoreKind : int { Int = 0, Float = 1, String = 2 };

const char* ToString(StoreKind kind);

// The alternatives are in StoreKind order, so index() is the kind.
using StoreValue = std::variant<std::int64_t, double, std::string>;

struct StoreEntry {
  std::string key;
  StoreValue value;

  StoreKind Kind() const { return static_cast<StoreKind>(value.index()); }
  bool operator==(const StoreEntry&) const = default;
};

}  // namespace engine
