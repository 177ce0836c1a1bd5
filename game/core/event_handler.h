#pragma once
// The string-keyed event bus. A component registers a callback under an event name and any
// other component raises the event by name: every callback registered under that name runs
// at once, on the raiser's stack, the most recently registered first.
//
// Two scopes that never meet: the global table, and a table per object. The object is an
// identity only, given as any pointer (usually `this` of a component); the bus never reads
// through it, and whoever registers with an object unregisters before the object goes away.
//
// Callbacks take 0 to 7 arguments, in both scopes. The argument types of a raise are named
// explicitly (`ExecuteEvent<int>(name, 3)`), so a raise can never silently pick another
// argument list than its callbacks take. One name in one scope carries one argument list:
// a registration with another list is refused, and a raise with another list calls nothing;
// both are logged as errors.
//
// Raising is safe against callbacks that change the event they are called from: a callback
// unregistered during a raise is not called afterwards (its wrapper goes back to the pool
// when the outermost raise of that list ends), and a callback registered during a raise is
// first called by the next raise. Nothing is skipped, repeated or read past the end.
//
// The tables are cleared when the application quits, so that a later run in the same
// process never calls into a world that has gone.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/core/event_callback.h"

namespace piecewise {

class EventHandler {
 public:
  static constexpr std::size_t kMaxArguments = 7;

  // The common base of the wrappers, so that one list can hold any of them.
  class InvokableActionBase {
   public:
    virtual ~InvokableActionBase() = default;
    InvokableActionBase(const InvokableActionBase&) = delete;
    InvokableActionBase& operator=(const InvokableActionBase&) = delete;
    std::size_t argumentCount() const { return argumentCount_; }

   protected:
    InvokableActionBase(const void* argumentsTag, std::size_t argumentCount)
        : argumentsTag_(argumentsTag), argumentCount_(argumentCount) {}

   private:
    friend class EventHandler;
    // Drops the callback (and whatever it holds on to) while the wrapper waits in the pool.
    virtual void Release() = 0;
    const void* argumentsTag_;
    std::size_t argumentCount_;
  };

  // One registration: a callback taking Args.
  template <class... Args>
  class InvokableAction final : public InvokableActionBase {
    static_assert(sizeof...(Args) <= kMaxArguments, "event callbacks take at most 7 arguments");

   public:
    InvokableAction() : InvokableActionBase(Tag(), sizeof...(Args)) {}
    void Initialize(EventCallback<Args...> action) { m_Action = std::move(action); }
    void Invoke(Args... args) const { m_Action(args...); }
    bool IsAction(const EventCallback<Args...>& action) const { return m_Action.SameAs(action); }
    // One address per argument list: how lists and raises tell argument lists apart cheaply.
    static const void* Tag() {
      static const char tag = 0;
      return &tag;
    }

   private:
    void Release() override { m_Action = {}; }
    EventCallback<Args...> m_Action;
  };

  // The wrappers registered under one name in one scope, oldest first.
  class ActionList {
   public:
    // Registrations that a raise would still call.
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    std::vector<const InvokableActionBase*> Wrappers() const;

   private:
    friend class EventHandler;
    struct Slot {
      std::unique_ptr<InvokableActionBase> wrapper;
      bool live = true;
    };
    std::vector<Slot> slots_;
    std::size_t live_ = 0;
    const void* argumentsTag_ = nullptr;
    int raising_ = 0;  // raises of this list now on the stack
  };

  // Register: global, per object, and with an already filled wrapper. False when refused.
  template <class... Args>
  static bool RegisterEvent(std::string_view eventName, EventCallback<Args...> callback) {
    return RegisterEvent(eventName, Wrap(std::move(callback)));
  }
  template <class... Args>
  static bool RegisterEvent(const void* obj, std::string_view eventName,
                            EventCallback<Args...> callback) {
    return RegisterEvent(obj, eventName, Wrap(std::move(callback)));
  }
  template <class... Args>
  static bool RegisterEvent(std::string_view eventName,
                            std::unique_ptr<InvokableAction<Args...>> wrapper) {
    return Add(nullptr, eventName, std::move(wrapper));
  }
  template <class... Args>
  static bool RegisterEvent(const void* obj, std::string_view eventName,
                            std::unique_ptr<InvokableAction<Args...>> wrapper) {
    if (!RequireObject(obj, eventName)) {
      ReturnInvokable(std::move(wrapper));
      return false;
    }
    return Add(obj, eventName, std::move(wrapper));
  }

  // Raise: `ExecuteEvent(EventID::m_win_game)`, `ExecuteEvent<int, float>(this, name, 1, 2.f)`.
  template <class... Args>
  static void ExecuteEvent(std::string_view eventName, std::type_identity_t<Args>... args) {
    Raise<Args...>(nullptr, eventName, args...);
  }
  template <class... Args>
  static void ExecuteEvent(const void* obj, std::string_view eventName,
                           std::type_identity_t<Args>... args) {
    if (obj) Raise<Args...>(obj, eventName, args...);
  }

  // Removes the oldest registration of the callback, if any.
  template <class... Args>
  static void UnregisterEvent(std::string_view eventName, const EventCallback<Args...>& callback) {
    Remove(nullptr, eventName, callback);
  }
  template <class... Args>
  static void UnregisterEvent(const void* obj, std::string_view eventName,
                              const EventCallback<Args...>& callback) {
    if (obj) Remove(obj, eventName, callback);
  }

  // The wrapper pool: one stack of free wrappers per argument list.
  template <class W>
  static std::unique_ptr<W> GetInvokable() {
    static_assert(std::is_base_of_v<InvokableActionBase, W>);
    std::unique_ptr<InvokableActionBase> recycled = TakeFromPool(std::type_index(typeid(W)));
    if (!recycled) return std::make_unique<W>();
    return std::unique_ptr<W>(static_cast<W*>(recycled.release()));
  }
  template <class W>
  static void ReturnInvokable(std::unique_ptr<W> wrapper) {
    static_assert(std::is_base_of_v<InvokableActionBase, W>);
    ReturnToPool(std::move(wrapper));
  }

  // The list under the name (for the object), or none.
  static const ActionList* GetActionList(std::string_view eventName);
  static const ActionList* GetActionList(const void* obj, std::string_view eventName);
  // Drops the name (and an object left without names) once its list is empty. A list that
  // is being raised is dropped when its raise ends instead.
  static void CheckForEventRemoval(std::string_view eventName, const ActionList& list);
  static void CheckForEventRemoval(const void* obj, std::string_view eventName,
                                   const ActionList& list);
  // Whether the object has any registration at all.
  static bool HasObjectEntry(const void* obj);
  // Free wrappers waiting for the argument list W.
  template <class W>
  static std::size_t PooledCount() {
    return PooledCount(std::type_index(typeid(W)));
  }

  // Forgets every registration (the application quits). During a raise, the tables are
  // cleared when the outermost raise ends.
  static void ClearAllEvents();

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameTable = std::unordered_map<std::string, ActionList, StringHash, std::equal_to<>>;
  struct Tables;
  static Tables& State();

  // Keeps a list alive and unchanged in length while it is being walked.
  class RaiseScope {
   public:
    RaiseScope(const void* obj, std::string_view eventName, ActionList& list);
    ~RaiseScope();
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;

   private:
    const void* obj_;
    std::string_view eventName_;
    ActionList& list_;
  };

  template <class... Args>
  static std::unique_ptr<InvokableAction<Args...>> Wrap(EventCallback<Args...> callback) {
    auto wrapper = GetInvokable<InvokableAction<Args...>>();
    wrapper->Initialize(std::move(callback));
    return wrapper;
  }

  template <class... Args>
  static void Raise(const void* obj, std::string_view eventName, Args&... args) {
    using W = InvokableAction<Args...>;
    ActionList* list = FindList(obj, eventName);
    if (!list) return;
    if (list->argumentsTag_ != W::Tag()) {
      ReportRaiseMismatch(eventName, *list, sizeof...(Args));
      return;
    }
    RaiseScope scope(obj, eventName, *list);
    // Registrations made by the callbacks land past `i` and wait for the next raise;
    // removals only clear the live flag until the scope ends.
    for (std::size_t i = list->slots_.size(); i-- > 0;) {
      const ActionList::Slot& slot = list->slots_[i];
      if (!slot.live) continue;
      const W* wrapper = static_cast<const W*>(slot.wrapper.get());
      wrapper->Invoke(args...);
    }
  }

  template <class... Args>
  static void Remove(const void* obj, std::string_view eventName,
                     const EventCallback<Args...>& callback) {
    using W = InvokableAction<Args...>;
    ActionList* list = FindList(obj, eventName);
    if (!list) return;
    if (list->argumentsTag_ == W::Tag()) {
      for (std::size_t i = 0; i < list->slots_.size(); ++i) {
        const ActionList::Slot& slot = list->slots_[i];
        if (slot.live && static_cast<const W&>(*slot.wrapper).IsAction(callback)) {
          RemoveAt(*list, i);
          break;
        }
      }
    }
    CheckRemoval(obj, eventName, *list);
  }

  static bool Add(const void* obj, std::string_view eventName,
                  std::unique_ptr<InvokableActionBase> wrapper);
  static bool RequireObject(const void* obj, std::string_view eventName);
  static ActionList* FindList(const void* obj, std::string_view eventName);
  static void RemoveAt(ActionList& list, std::size_t index);
  static void CheckRemoval(const void* obj, std::string_view eventName, const ActionList& list);
  static void ReportRaiseMismatch(std::string_view eventName, const ActionList& list,
                                  std::size_t argumentCount);
  static std::unique_ptr<InvokableActionBase> TakeFromPool(std::type_index type);
  static void ReturnToPool(std::unique_ptr<InvokableActionBase> wrapper);
  static std::size_t PooledCount(std::type_index type);
};

}  // namespace piecewise
