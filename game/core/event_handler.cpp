/*
 * Keeps the bus's process-wide tables and does the untyped work behind the header's templates,
 * which make the typed calls. Registering fills a pooled or new wrapper, and Add files it under
 * its name, globally or for an object. Raising walks the list inside a RaiseScope; while one is
 * open, removals only mark slots and a full clear is put off until the scopes' destructors catch
 * up. Nothing locks, so calls must not overlap across threads.
 */
#include "game/core/event_handler.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/scene/world.h"

namespace piecewise {

// The maps are node-based, so a reference to a list stays valid when a callback registers new
// names and the table rehashes; a raise depends on that.
struct EventHandler::Tables {
  NameTable s_GlobalEventTable;
  std::unordered_map<const void*, NameTable> s_EventTable;
  std::unordered_map<std::type_index, std::vector<std::unique_ptr<InvokableActionBase>>>
      m_GenericPool;
  int raising = 0;            // raises of any list now on the stack
  bool clearPending = false;  // ClearAllEvents asked for during a raise
};

EventHandler::Tables& EventHandler::State() {
  // The initialiser runs once, on first use, so the quit hook is added a single time however often
  // the tables are cleared.
  static Tables tables = [] {
    engine::World::AddQuitHook([] { ClearAllEvents(); });
    return Tables{};
  }();
  return tables;
}

std::vector<const EventHandler::InvokableActionBase*> EventHandler::ActionList::Wrappers() const {
  std::vector<const InvokableActionBase*> out;
  out.reserve(live_);
  for (const Slot& slot : slots_)
    if (slot.live) out.push_back(slot.wrapper.get());
  return out;
}

namespace {

std::string Quoted(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  out.push_back('"');
  out.append(name);
  out.push_back('"');
  return out;
}

}  // namespace

EventHandler::ActionList* EventHandler::FindList(const void* obj, std::string_view eventName) {
  Tables& t = State();
  NameTable* names = &t.s_GlobalEventTable;
  if (obj) {
    auto owner = t.s_EventTable.find(obj);
    if (owner == t.s_EventTable.end()) return nullptr;
    names = &owner->second;
  }
  auto it = names->find(eventName);
  return it == names->end() ? nullptr : &it->second;
}

// Null means the global scope in Add, so without this check a null object's registration would
// land among the global ones.
bool EventHandler::RequireObject(const void* obj, std::string_view eventName) {
  if (obj) return true;
  engine::Log::Error("Event " + Quoted(eventName) +
                     ": an object-scoped registration needs an object; not registered");
  return false;
}

bool EventHandler::Add(const void* obj, std::string_view eventName,
                       std::unique_ptr<InvokableActionBase> wrapper) {
  if (!wrapper) return false;
  Tables& t = State();
  NameTable& names = obj ? t.s_EventTable[obj] : t.s_GlobalEventTable;
  auto it = names.find(eventName);
  if (it == names.end()) it = names.emplace(std::string(eventName), ActionList{}).first;
  ActionList& list = it->second;
  // Tests the slots, not the live count: a list emptied during its own raise keeps its argument
  // list until that raise ends.
  if (list.slots_.empty()) list.argumentsTag_ = wrapper->argumentsTag_;
  if (list.argumentsTag_ != wrapper->argumentsTag_) {
    engine::Log::Error("Event " + Quoted(eventName) + ": a callback taking " +
                       std::to_string(wrapper->argumentCount()) +
                       " argument(s) of other types cannot join the callbacks already registered; "
                       "not registered");
    ReturnToPool(std::move(wrapper));
    return false;
  }
  // This may move the slots in memory, even mid-raise; Raise indexes afresh on each step and calls
  // through the wrapper, whose own address does not change.
  list.slots_.push_back({std::move(wrapper), true});
  ++list.live_;
  return true;
}

// The slot must be live, or the count would drop twice for one registration. Outside a raise,
// removing index 1 of three slots leaves two; during one, three slots stay and the live count is
// 2.
void EventHandler::RemoveAt(ActionList& list, std::size_t index) {
  ActionList::Slot& slot = list.slots_[index];
  slot.live = false;
  --list.live_;
  // A list being walked keeps its length; the wrapper waits in its slot until the walk ends.
  if (list.raising_ > 0) return;
  ReturnToPool(std::move(slot.wrapper));
  list.slots_.erase(list.slots_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Erases nothing while the list is being walked; the scope's destructor calls this again once the
// walks are over. Comparing addresses makes sure the entry under the name is this very list. After
// an erase the caller's reference dangles.
void EventHandler::CheckRemoval(const void* obj, std::string_view eventName,
                                const ActionList& list) {
  if (!list.empty() || list.raising_ > 0) return;
  Tables& t = State();
  if (!obj) {
    auto it = t.s_GlobalEventTable.find(eventName);
    if (it != t.s_GlobalEventTable.end() && &it->second == &list) t.s_GlobalEventTable.erase(it);
    return;
  }
  auto owner = t.s_EventTable.find(obj);
  if (owner == t.s_EventTable.end()) return;
  auto it = owner->second.find(eventName);
  if (it != owner->second.end() && &it->second == &list) owner->second.erase(it);
  if (owner->second.empty()) t.s_EventTable.erase(owner);
}

void EventHandler::CheckForEventRemoval(std::string_view eventName, const ActionList& list) {
  CheckRemoval(nullptr, eventName, list);
}

void EventHandler::CheckForEventRemoval(const void* obj, std::string_view eventName,
                                        const ActionList& list) {
  if (obj) CheckRemoval(obj, eventName, list);
}

const EventHandler::ActionList* EventHandler::GetActionList(std::string_view eventName) {
  return FindList(nullptr, eventName);
}

const EventHandler::ActionList* EventHandler::GetActionList(const void* obj,
                                                            std::string_view eventName) {
  return obj ? FindList(obj, eventName) : nullptr;
}

bool EventHandler::HasObjectEntry(const void* obj) {
  return State().s_EventTable.contains(obj);
}

void EventHandler::ReportRaiseMismatch(std::string_view eventName, const ActionList& list,
                                       std::size_t argumentCount) {
  std::size_t expected = list.slots_.empty() || !list.slots_.front().wrapper
                             ? 0
                             : list.slots_.front().wrapper->argumentCount();
  engine::Log::Error("Event " + Quoted(eventName) + " raised with " +
                     std::to_string(argumentCount) +
                     " argument(s) of other types than its callbacks take (" +
                     std::to_string(expected) + "); no callback was called");
}

// Null when no free wrapper has this exact type; GetInvokable then makes one. The exact key is
// what makes its static_cast valid.
std::unique_ptr<EventHandler::InvokableActionBase> EventHandler::TakeFromPool(
    std::type_index type) {
  Tables& t = State();
  auto it = t.m_GenericPool.find(type);
  if (it == t.m_GenericPool.end() || it->second.empty()) return nullptr;
  std::unique_ptr<InvokableActionBase> top = std::move(it->second.back());
  it->second.pop_back();
  return top;
}

void EventHandler::ReturnToPool(std::unique_ptr<InvokableActionBase> wrapper) {
  if (!wrapper) return;
  wrapper->Release();
  // Through a reference to the polymorphic base, typeid gives the wrapper's own type, the key
  // GetInvokable asks for.
  const InvokableActionBase& w = *wrapper;
  State().m_GenericPool[std::type_index(typeid(w))].push_back(std::move(wrapper));
}

std::size_t EventHandler::PooledCount(std::type_index type) {
  Tables& t = State();
  auto it = t.m_GenericPool.find(type);
  return it == t.m_GenericPool.end() ? 0 : it->second.size();
}

EventHandler::RaiseScope::RaiseScope(const void* obj, std::string_view eventName, ActionList& list)
    : obj_(obj), eventName_(eventName), list_(list) {
  ++list_.raising_;
  ++State().raising;
}

EventHandler::RaiseScope::~RaiseScope() {
  Tables& t = State();
  --t.raising;
  // A callback may unregister itself while it runs, so its wrapper must outlive the walk. With two
  // nested raises of one list the count goes 2, 1, 0, and only the last step sweeps; equal sizes
  // mean nothing was removed.
  if (--list_.raising_ == 0 && list_.slots_.size() != list_.live_) {
    for (ActionList::Slot& slot : list_.slots_)
      if (!slot.live) ReturnToPool(std::move(slot.wrapper));
    std::erase_if(list_.slots_, [](const ActionList::Slot& slot) { return !slot.live; });
  }
  // May drop the list itself: nothing below may touch list_.
  if (list_.raising_ == 0) CheckRemoval(obj_, eventName_, list_);
  if (t.raising == 0 && t.clearPending) ClearAllEvents();
}

// Registered wrappers are destroyed here, not pooled, and the pool keeps its free ones. During a
// raise only the flag is set, so callbacks still due are called.
void EventHandler::ClearAllEvents() {
  Tables& t = State();
  if (t.raising > 0) {
    t.clearPending = true;
    return;
  }
  t.clearPending = false;
  t.s_GlobalEventTable.clear();
  t.s_EventTable.clear();
}

}  // namespace piecewise
