/*
 * Owns the scenes and drives the life of their components. Attaching, activating or enabling a
 * component leads to WakeIfReady and SendEnableState, which keep Awake ahead of OnEnable and queue
 * the component for RunStarts; the update passes then call those that are started and enabled.
 * Destroying takes objects out of the tree, but the graveyards hold them until FlushDestroyed, so
 * raw pointers stay usable until then. Changes to the tree move the structure count, which tells
 * Collect to rebuild its ordered list.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/log.h"
#include "engine/scene/structure_version.h"
#include "engine/time/routine.h"

namespace engine {
namespace {
World* g_current = nullptr;

std::vector<std::function<void()>>& QuitHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// Parents come before their children, in sibling order. The starting object is added without a
// test, while destroyed children are left out with everything below them.
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (auto& c : o.children())
    if (!c->IsDestroyed()) CollectSubtree(*c, out);
}

void AppendComponents(const GameObject& o, std::vector<Component*>& out) {
  for (auto& c : o.components()) out.push_back(c.get());
  for (auto& child : o.children())
    if (!child->IsDestroyed()) AppendComponents(*child, out);
}

// Every live component of a world in scene order, as it stood at a structure version. The
// frame's three passes read it instead of walking the whole tree each; it is made again
// only when objects or components have come, gone or moved in the tree since.
struct ComponentsInOrder {
  // Raw pointers, to be followed only while version equals the current count; after that a
  // component in the list may be gone.
  std::vector<Component*> components;
  // Starts at the largest value while the count starts at 0, so the first Collect builds the list.
  std::uint64_t version = ~std::uint64_t{0};
};

// Never destroyed, so that a world that outlives the statics can still let go of its own.
std::unordered_map<const World*, ComponentsInOrder>& OrderOfEachWorld() {
  static auto* orders = new std::unordered_map<const World*, ComponentsInOrder>();
  return *orders;
}
}  // namespace

// The survivors' scene is made first and UnloadScene refuses it, so scenes_ is never empty
// afterwards.
World::World() {
  scenes_.push_back(std::make_unique<Scene>(kSurvivorsSceneName));
  survivors_ = scenes_.back().get();
  active_ = &CreateScene("Untitled");
}

World::~World() {
  // The map is keyed by address, so an entry left behind could be taken for that of a later world
  // made at the same place.
  OrderOfEachWorld().erase(this);
  if (g_current == this) g_current = nullptr;
}

World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }
void World::SetCurrent(World* world) { g_current = world; }

void World::AddQuitHook(std::function<void()> hook) { QuitHooks().push_back(std::move(hook)); }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(std::move(name));
  // Taken before the pointer is moved away. It stays valid because the parent or the scene now
  // owns the object.
  GameObject& ref = *object;
  if (parent) {
    ref.parent_ = parent;
    ref.scene_ = parent->scene_;
    parent->children_.push_back(std::move(object));
    NoteSceneStructureChanged();
  } else {
    active_->AddRoot(std::move(object));
  }
  return ref;
}

// Does not make the scene active. The reference survives growth of scenes_, since the vector holds
// pointers to the scenes.
Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  NoteSceneStructureChanged();
  return *scenes_.back();
}

std::vector<Scene*> World::scenes() const {
  std::vector<Scene*> out;
  out.reserve(scenes_.size());
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene* World::FindScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

// Moves the whole tree the object belongs to, not the object alone, because only roots are listed
// in a scene. A second call finds the root among the survivors and does nothing.
void World::MarkSurviveSceneLoads(GameObject& object) {
  GameObject& root = object.root();
  if (root.scene_ == survivors_ || root.destroyed_) return;
  auto keep = root.scene_->RemoveRoot(&root);
  if (!keep) return;
  survivors_->AddRoot(keep);
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // AddRoot sets the scene of the root only, so the descendants are updated here.
  for (auto* o : subtree) o->scene_ = survivors_;
}

void World::UnloadScene(Scene& scene) {
  if (&scene == survivors_) return;
  // GetRootGameObjects returns a separate list, which matters because DestroyNow takes each root
  // out of the scene's own.
  for (auto* root : scene.GetRootGameObjects()) DestroyNow(*root);
  scene.loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
  if (it != scenes_.end()) {
    if (active_ == &scene) active_ = nullptr;
    // This frees the Scene, so the reference passed in must not be used from here on.
    scenes_.erase(it);
    NoteSceneStructureChanged();
  }
  // The survivors' scene counts as one, so more than one means that another is left, and the
  // newest of those becomes active. With none left, an empty scene is made so that CreateObject
  // has somewhere to put roots.
  if (!active_) active_ = scenes_.size() > 1 ? scenes_.back().get() : &CreateScene("Untitled");
}

void World::UnloadAllButSurvivors() {
  // Listed first because UnloadScene erases from scenes_, and may add a new empty scene that has
  // to stay.
  std::vector<Scene*> others;
  for (auto& s : scenes_)
    if (s.get() != survivors_) others.push_back(s.get());
  for (Scene* s : others) UnloadScene(*s);
}

void World::Destroy(GameObject& object, bool immediate) {
  if (object.destroyed_) return;
  if (immediate) {
    DestroyNow(object);
  } else {
    // Queued until FlushDestroyed; until then the object is still live and gets its updates.
    // Queueing it twice does no harm, as DestroyNow returns early for an object already destroyed.
    pendingObjectDestroys_.push_back(object.ref());
  }
}

void World::Destroy(Component& component, bool immediate) {
  if (component.destroyed_) return;
  if (immediate) {
    DestroyNow(component);
  } else {
    pendingComponentDestroys_.push_back(Ref<Component>(&component));
  }
}

void World::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  if (c.enableNotified_) {
    // Cleared before the call, so that disabling the component from inside its own OnDisable does
    // not send a second one.
    c.enableNotified_ = false;
    c.OnDisable();
  }
  bool wasAwake = c.awoken_;
  c.destroyed_ = true;
  c.owner_->ForgetFirstOfKinds();
  // OnDestroy pairs with Awake: a component that never woke gets none, though the destroy
  // listeners are told of it all the same.
  if (wasAwake) c.OnDestroy();
  for (auto& [id, listener] : destroyListeners_) listener(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Keeps the component's memory until FlushDestroyed, since a running pass may still hold a raw
    // pointer to it.
    graveyardComponents_.push_back(*it);
    list.erase(it);
    NoteSceneStructureChanged();
  }
}

void World::DestroyNow(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Everything in the subtree is disabled before anything is destroyed, so that OnDestroy
  // never sees a half-torn sibling that is still enabled.
  for (auto* o : subtree)
    for (auto& c : std::vector(o->components_))
      if (c->enableNotified_ && !c->destroyed_) {
        c->enableNotified_ = false;
        c->OnDisable();
      }
  // Walks a copy because DestroyNow erases each component from the object's own list. The objects
  // are marked only after this, so OnDestroy still finds them undestroyed.
  for (auto* o : subtree)
    for (auto& c : std::vector(o->components_)) DestroyNow(*c);
  for (auto* o : subtree) o->destroyed_ = true;

  std::shared_ptr<GameObject> keep;
  if (object.parent_) {
    auto& list = object.parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) {
      keep = *it;
      list.erase(it);
      NoteSceneStructureChanged();
    }
  } else if (object.scene_) {
    keep = object.scene_->RemoveRoot(&object);
  }
  // Only the top object is detached and kept. Its descendants stay in its children and are
  // released together with it.
  if (keep) graveyardObjects_.push_back(std::move(keep));
}

// Carries out the queued destroys and then releases the graveyards. It must not run inside a pass,
// which holds raw pointers to components. Requests still queued after eight rounds wait for the
// next call.
void World::FlushDestroyed() {
  // Destroying can queue more destroys (OnDestroy of one object destroying another).
  for (int round = 0; round < 8 && (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty());
       ++round) {
    auto objects = std::move(pendingObjectDestroys_);
    auto components = std::move(pendingComponentDestroys_);
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    for (auto& c : components)
      if (auto* p = c.get()) DestroyNow(*p);
    for (auto& o : objects)
      if (auto* p = o.get()) DestroyNow(*p);
  }
  graveyardObjects_.clear();
  graveyardComponents_.clear();
}

void World::NotifyAttached(Component& c) {
  if (awakeSuspended_ > 0) {
    toWake_.push_back(Ref<Component>(&c));
    return;
  }
  WakeIfReady(c);
}

// Only the last of nested suspensions wakes anything. Components on inactive objects are dropped
// from the queue here, and NotifyActivityChanged wakes them when their object becomes active.
void World::ResumeAwake() {
  if (awakeSuspended_ > 0) --awakeSuspended_;
  if (awakeSuspended_ > 0) return;
  // Moved out first, because an Awake may build more objects and so fill and empty toWake_ again.
  auto pending = std::move(toWake_);
  toWake_.clear();
  for (auto& r : pending)
    if (auto* c = r.get()) WakeIfReady(*c);
}

void World::WakeIfReady(Component& c) {
  // The component's own enabled flag is not tested: a disabled component on an active object still
  // gets Awake, and only its OnEnable waits.
  if (c.destroyed_ || c.awoken_ || !c.owner_->activeInHierarchy()) return;
  // Set before the call, so that a change of activity inside Awake cannot run it again.
  c.awoken_ = true;
  c.Awake();
  if (!c.destroyed_) SendEnableState(c);
}

// Compares what the component should have been told with what it was last told, and sends a call
// only when they differ. Callers may therefore use it freely after a change, and OnEnable and
// OnDisable alternate.
void World::SendEnableState(Component& c) {
  bool should = c.enabled_ && c.awoken_ && !c.destroyed_ && c.owner_->activeInHierarchy();
  if (should == c.enableNotified_) return;
  c.enableNotified_ = should;
  if (should) {
    // A component switched off and on before its first Start is queued twice; RunStarts skips the
    // second entry because started_ is set by then.
    if (!c.started_) toStart_.push_back(Ref<Component>(&c));
    c.OnEnable();
  } else {
    c.OnDisable();
  }
}

void World::NotifyEnabledChanged(Component& c) {
  // Nothing to send yet: WakeIfReady reads the enabled flag when the component wakes.
  if (awakeSuspended_ > 0 && !c.awoken_) return;
  SendEnableState(c);
}

void World::NotifyActivityChanged(GameObject& object, bool wasActive) {
  bool now = object.activeInHierarchy();
  if (now == wasActive) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // The routines of every component that goes out of play end now, not at the next pass
  // of the scheduler: an object taken out and put back within one frame starts afresh.
  RoutineScheduler* routines = now ? nullptr : RoutineScheduler::CurrentOrNone();
  for (auto* o : subtree) {
    if (o != &object && !o->active_) continue;  // its own flag keeps it inactive
    for (auto& c : std::vector(o->components_)) {
      if (c->destroyed_) continue;
      if (routines) routines->StopAll(c.get());
      // Take A turned on, with B below it switched off by its own flag and C below B. C gets this
      // far, but WakeIfReady and SendEnableState both test the whole hierarchy, so C stays asleep.
      if (now && !c->awoken_) {
        if (awakeSuspended_ > 0) continue;
        WakeIfReady(*c);
      } else {
        SendEnableState(*c);
      }
    }
  }
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
  // All objects are gathered before the first visit, so a visit may add or move objects without
  // disturbing the walk.
  std::vector<GameObject*> all;
  for (Scene* s : scenes())
    for (auto* root : s->GetRootGameObjects()) CollectSubtree(*root, all);
  for (auto* o : all)
    if (includeInactive || o->activeInHierarchy()) visit(*o);
}

// Appends to out, so a caller gets its own list that stays as it is when its calls change the
// tree. The stored order includes inactive and disabled components; switching one on or off needs
// no rebuild, only the test at the end.
void World::Collect(std::vector<Component*>& out, bool onlyActiveEnabled) const {
  ComponentsInOrder& order = OrderOfEachWorld()[this];
  // The count is shared by all worlds, so a change in one also makes the others rebuild.
  if (const std::uint64_t version = SceneStructureVersion(); version != order.version) {
    order.components.clear();
    for (auto& s : scenes_)
      for (auto& root : s->roots())
        if (!root->IsDestroyed()) AppendComponents(*root, order.components);
    order.version = version;
  }
  // A component is sent OnEnable only while its object is active in the hierarchy, and
  // OnDisable as soon as it is not, so "notified" stands for both.
  out.reserve(order.components.size());
  for (Component* c : order.components)
    if (!onlyActiveEnabled || c->enableNotified_) out.push_back(c);
}

void World::RunStarts() {
  // A Start may enable further components; they start in the same pass.
  while (!toStart_.empty()) {
    auto batch = std::move(toStart_);
    toStart_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      // A component disabled before its turn is dropped here. Since started_ is still false,
      // SendEnableState queues it again when it is next enabled.
      if (!c || c->started_ || !c->enableNotified_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// The flags are tested again just before each call, because an earlier Update may have destroyed
// or disabled a later component. Components made during the pass are not in the list and wait for
// the next one.
void World::RunUpdates() {
  std::vector<Component*> list;
  Collect(list, true);
  for (auto* c : list)
    if (!c->destroyed_ && c->started_ && c->enableNotified_) c->Update();
}

void World::RunFixedUpdates() {
  std::vector<Component*> list;
  Collect(list, true);
  for (auto* c : list)
    if (!c->destroyed_ && c->started_ && c->enableNotified_) c->FixedUpdate();
}

void World::RunLateUpdates() {
  std::vector<Component*> list;
  Collect(list, true);
  for (auto* c : list)
    if (!c->destroyed_ && c->started_ && c->enableNotified_) c->LateUpdate();
}

void World::QuitApplication() {
  if (quitting_) return;
  // Set first, so that a second request from inside OnApplicationQuit or a hook returns at once.
  quitting_ = true;
  std::vector<Component*> list;
  // Disabled components are included, as long as they have woken. The hooks run after all of them.
  Collect(list, false);
  for (auto* c : list)
    if (!c->destroyed_ && c->awoken_) c->OnApplicationQuit();
  for (auto& hook : QuitHooks()) hook();
}

int World::AddDestroyListener(DestroyListener listener) {
  int id = nextListenerId_++;
  destroyListeners_.emplace_back(id, std::move(listener));
  return id;
}

void World::RemoveDestroyListener(int id) {
  std::erase_if(destroyListeners_, [&](auto& p) { return p.first == id; });
}

// Builds "Scene/Root/Child", adding "#k" only where live siblings share the name: two Doors in
// Boot give Boot/Door#0 and Boot/Door#1, a single one Boot/Door. A destroyed object still counts
// itself, so its path can be made during destruction.
std::string World::PathOf(const GameObject& object) {
  std::vector<std::string> parts;
  for (const GameObject* o = &object; o; o = o->parent()) {
    const auto& siblings = o->parent() ? o->parent()->children() : o->scene()->roots();
    int index = -1, count = 0;
    for (auto& s : siblings) {
      if (s->IsDestroyed() && s.get() != o) continue;
      if (s->name() == o->name()) {
        if (s.get() == o) index = count;
        ++count;
      }
    }
    parts.push_back(count > 1 ? o->name() + "#" + std::to_string(index) : o->name());
  }
  std::string path = object.scene() ? object.scene()->name() : std::string("?");
  // The names were gathered from the object up to its root, so they are joined in reverse.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += "/" + *it;
  return path;
}

namespace {
// "Name#2" -> ("Name", 2); "Name" -> ("Name", -1)
std::pair<std::string, int> SplitIndex(const std::string& part) {
  auto hash = part.rfind('#');
  // A hash at the very end, as in "Door#", or one followed by anything but digits, as in
  // "Door#2b", is part of the name.
  if (hash == std::string::npos || hash + 1 >= part.size()) return {part, -1};
  for (std::size_t i = hash + 1; i < part.size(); ++i)
    if (part[i] < '0' || part[i] > '9') return {part, -1};
  return {part.substr(0, hash), std::stoi(part.substr(hash + 1))};
}

// Without an index the first live match wins. With one, only siblings of that name are counted:
// for "Door#1" among Door, Wall and Door, seen is 0 at the first Door and 1 at the last, which is
// returned. Skipping destroyed siblings keeps the count in step with PathOf.
GameObject* PickChild(const std::vector<std::shared_ptr<GameObject>>& list, const std::string& part) {
  auto [name, index] = SplitIndex(part);
  int seen = 0;
  for (auto& o : list) {
    if (o->IsDestroyed()) continue;
    if (o->name() == part && index < 0) return o.get();
    if (index >= 0 && o->name() == name && seen++ == index) return o.get();
  }
  return nullptr;
}
}  // namespace

// The reverse of PathOf. "Boot/Root/Door#1" splits into the scene Boot and the steps Root and
// Door#1, and null comes back as soon as one is not found.
GameObject* World::FindByPath(const std::string& path) const {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // A scene name alone names no object.
  if (parts.size() < 2) return nullptr;
  Scene* scene = FindScene(parts[0]);
  if (!scene) return nullptr;
  GameObject* o = PickChild(scene->roots(), parts[1]);
  for (std::size_t i = 2; o && i < parts.size(); ++i) o = PickChild(o->children(), parts[i]);
  return o;
}

}  // namespace engine
