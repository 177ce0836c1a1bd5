#pragma once
// The identity of a bus callback. A std::function cannot be compared, so every callback
// carries the thing that names it: a member function pointer, a free function pointer or a
// tag chosen by the caller. Two keys are equal when they hold the same kind of thing with
// the same value; keys of different kinds never match.

#include <array>
#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace piecewise {

class CallbackKey {
 public:
  CallbackKey() = default;

  template <class K>
  static CallbackKey Of(K key) {
    static_assert(std::is_trivially_copyable_v<K>, "a callback key must be a plain value");
    static_assert(sizeof(K) <= kCapacity, "a callback key this large is not supported");
    CallbackKey out;
    out.type_ = &typeid(K);
    std::memcpy(out.bytes_.data(), &key, sizeof(K));
    // Compared through the key's own == so that no padding or representation detail of
    // member function pointers can make equal keys differ.
    out.equal_ = [](const unsigned char* a, const unsigned char* b) {
      K x;
      K y;
      std::memcpy(&x, a, sizeof(K));
      std::memcpy(&y, b, sizeof(K));
      return x == y;
    };
    return out;
  }

  bool empty() const { return type_ == nullptr; }

  bool operator==(const CallbackKey& other) const {
    if (empty() || other.empty()) return false;
    return *type_ == *other.type_ && equal_(bytes_.data(), other.bytes_.data());
  }

 private:
  static constexpr std::size_t kCapacity = 32;
  const std::type_info* type_ = nullptr;
  alignas(alignof(std::max_align_t)) std::array<unsigned char, kCapacity> bytes_{};
  bool (*equal_)(const unsigned char*, const unsigned char*) = nullptr;
};

}  // namespace piecewise
