#pragma once
// A callback for the event bus, together with the identity that unregistration matches.
//
//   EventHandler::RegisterEvent(EventID::m_on_hint, EventCallback(this, &Minigame::OnHint));
//   EventHandler::UnregisterEvent(EventID::m_on_hint, EventCallback(this, &Minigame::OnHint));
//
// Identity is "same target and same method": a member function bound to an object is named
// by (object, member function), a free function by its address, and any other callable by
// a (target, tag) pair the caller picks. A lambda has no identity of its own, so it is only
// accepted together with such a pair.

#include <functional>
#include <type_traits>
#include <utility>

#include "game/core/callback_key.h"

namespace piecewise {

template <class... Args>
class EventCallback {
 public:
  // Calls nothing and matches nothing.
  EventCallback() = default;

  template <class C, class M>
  requires std::is_base_of_v<M, C> EventCallback(C* target, void (M::*method)(Args...))
      : target_(static_cast<const M*>(target)), key_(CallbackKey::Of(method)) {
    M* self = target;
    call_ = [self, method](Args... args) { (self->*method)(args...); };
  }

  template <class C, class M>
  requires std::is_base_of_v<M, C> EventCallback(const C* target, void (M::*method)(Args...) const)
      : target_(static_cast<const M*>(target)), key_(CallbackKey::Of(method)) {
    const M* self = target;
    call_ = [self, method](Args... args) { (self->*method)(args...); };
  }

  explicit EventCallback(void (*function)(Args...))
      : key_(CallbackKey::Of(function)), call_(function) {}

  // Any callable, named by the caller: the same (target, tag) pair is the same callback.
  template <class F>
  requires std::is_invocable_v<F&, Args...> EventCallback(const void* target, int tag, F&& callable)
      : target_(target), key_(CallbackKey::Of(tag)), call_(std::forward<F>(callable)) {}

  void operator()(Args... args) const {
    if (call_) call_(args...);
  }

  bool SameAs(const EventCallback& other) const {
    return target_ == other.target_ && key_ == other.key_;
  }

  bool empty() const { return !call_; }
  const void* target() const { return target_; }

 private:
  const void* target_ = nullptr;
  CallbackKey key_;
  std::function<void(Args...)> call_;
};

template <class C, class M, class... Args>
EventCallback(C*, void (M::*)(Args...)) -> EventCallback<Args...>;
template <class C, class M, class... Args>
EventCallback(const C*, void (M::*)(Args...) const) -> EventCallback<Args...>;
template <class... Args>
EventCallback(void (*)(Args...)) -> EventCallback<Args...>;

}  // namespace piecewise
