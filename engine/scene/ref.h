#pragma once
// Weak handles to objects and components. A handle reads as none once its target has
// been destroyed, even while the memory is still held until the end of the frame.

#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From a live target (or nullptr).
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : weak_(other.weak()) {}

  T* get() const {
    auto strong = weak_.lock();
    if (!strong || strong->IsDestroyed()) return nullptr;
    return static_cast<T*>(strong.get());
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  void Reset(T* target);
  const auto& weak() const { return weak_; }

 private:
  // Objects keep weak references to themselves; components to their base. (is_same, not
  // is_base_of: T may still be incomplete here.)
  using Base = std::conditional_t<std::is_same_v<std::remove_const_t<T>, GameObject>, GameObject, Component>;
  std::weak_ptr<Base> weak_;
};

}  // namespace engine
