#pragma once
// A list of callbacks added in code (a button's onClick, a slider's onValueChanged).
// Callbacks may add or remove listeners while being called, as with the game's event bus:
// a listener added during an invocation is first called by the next one, and a listener
// removed during an invocation is not called by it any more.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // A copy has listeners of its own: removing one from either list leaves the other alone.
  UiEvent(const UiEvent& other) : nextId_(other.nextId_) { CopyFrom(other); }
  UiEvent& operator=(const UiEvent& other) {
    if (this == &other) return *this;
    RemoveAllListeners();
    nextId_ = other.nextId_;
    CopyFrom(other);
    return *this;
  }
  UiEvent(UiEvent&&) = default;
  UiEvent& operator=(UiEvent&& other) noexcept {
    if (this == &other) return *this;
    RemoveAllListeners();
    listeners_ = std::move(other.listeners_);
    other.listeners_.clear();
    nextId_ = other.nextId_;
    return *this;
  }
  // Whatever invocation is under way calls no further listener of a list that has gone.
  ~UiEvent() { RemoveAllListeners(); }

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back(std::make_shared<Entry>(Entry{nextId_, std::move(listener), true}));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const std::shared_ptr<Entry>& e) {
      if (e->id != id) return false;
      e->live = false;
      return true;
    });
  }
  void RemoveAllListeners() {
    for (auto& e : listeners_) e->live = false;
    listeners_.clear();
  }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    // The entries are held for the length of the call, so a listener may remove any of
    // them (or destroy the list itself); a removed entry is passed over.
    const auto snapshot = listeners_;
    for (const auto& e : snapshot)
      if (e->live) e->fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool live;
  };

  void CopyFrom(const UiEvent& other) {
    listeners_.reserve(other.listeners_.size());
    for (const auto& e : other.listeners_) listeners_.push_back(std::make_shared<Entry>(*e));
  }

  std::vector<std::shared_ptr<Entry>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
