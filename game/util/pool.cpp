/*
 * Hands out copies of one template, from a stack of free ones first and by instantiating when none
 * is left. Spawn and GetPoolObject take a copy off the stack, and Despawn switches it off and puts
 * it back. Copies in use are not listed anywhere; ReturnPool finds them as active children of the
 * container. DestroyAll ends the pool's use, since neither template name nor container remains to
 * make copies from.
 */
#include "game/util/pool.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "game/util/pool_identify.h"

namespace piecewise::Core::Pool {

std::string PooledCopyName(const std::string& prefab, int id) {
  // 7 gives "_07", 10 gives "_10" and 123 gives "_123".
  return prefab + (id < 10 ? "_0" : "_") + std::to_string(id);
}

Pool::Pool(std::string prefabs, int initQuantify, engine::GameObject& owner)
    : Prefab(std::move(prefabs)) {
  _prefabContrainer = engine::World::Current().CreateObject(Prefab + "_pool", &owner).ref();
  // Only makes room. The test matters because a negative count would become a huge size in the
  // cast.
  if (initQuantify > 0) _inactive.reserve(static_cast<std::size_t>(initQuantify));
}

engine::GameObject* Pool::PopLive(bool skipActive) {
  while (!_inactive.empty()) {
    engine::GameObject* copy = _inactive.back().get();
    // Popped before it is checked, so destroyed and skipped copies leave the stack too. A skipped
    // active copy can return through Despawn.
    _inactive.pop_back();
    if (!copy) continue;
    if (skipActive && copy->activeSelf()) continue;
    return copy;
  }
  return nullptr;
}

engine::GameObject* Pool::MakeCopy() {
  engine::GameObject* parent = _prefabContrainer.get();
  if (Prefab.empty() || !parent) return nullptr;
  engine::TemplateInstance made = engine::TemplateLibrary::Instantiate(Prefab, parent);
  if (!made.ok()) return nullptr;
  engine::GameObject* copy = made.root;
  copy->SetName(PooledCopyName(Prefab, _nextId));
  // Advances only after a successful copy, so a failed one leaves no gap in the numbers.
  ++_nextId;
  auto* marker = copy->GetComponent<PoolIdentify>();
  if (!marker) marker = copy->AddComponent<PoolIdentify>();
  // A weak link, so copies do not keep their pool alive. It is empty unless a shared_ptr owns the
  // pool, so no copy may be made in the constructor.
  marker->pool = weak_from_this();
  return copy;
}

engine::GameObject* Pool::Spawn(engine::Vec3 position, float rotation, engine::Vec3 localScale) {
  // An active copy on the stack is in play elsewhere: handing it out again would give two
  // callers the same object.
  engine::GameObject* copy = PopLive(/*skipActive=*/true);
  if (!copy) copy = MakeCopy();
  if (!copy) return nullptr;
  // Placed before it is activated, so that it never becomes active at its old position.
  copy->SetPosition(position);
  copy->SetRotation(rotation);
  copy->SetLocalScale(localScale);
  copy->SetActive(true);
  return copy;
}

engine::GameObject* Pool::GetPoolObject(bool active) {
  engine::GameObject* copy = PopLive(/*skipActive=*/true);
  if (!copy) copy = MakeCopy();
  if (!copy) return nullptr;
  // Unlike Spawn, this leaves the transform alone. An inactive copy handed out here is off the
  // stack and ReturnPool passes it over, so the caller must despawn it.
  copy->SetActive(active);
  return copy;
}

void Pool::Despawn(engine::GameObject& obj) {
  // A linear search of the stack, so the cost of a despawn grows with the number of free copies.
  if (IsFree(obj)) {
    engine::Log::Warning("Pool \"" + Prefab + "\": \"" + obj.name() +
                         "\" is already back in the pool; the second despawn is ignored");
    return;
  }
  obj.SetActive(false);
  _inactive.push_back(obj.ref());
}

bool Pool::IsFree(const engine::GameObject& obj) const {
  return std::any_of(_inactive.begin(), _inactive.end(),
                     [&](const auto& free) { return free.get() == &obj; });
}

void Pool::DestroyAll() {
  Prefab.clear();
  _inactive.clear();
  if (engine::GameObject* holder = _prefabContrainer.get()) {
    engine::World& world = engine::World::Current();
    // Gathered first, so that the walk does not depend on what Destroy does to the child list.
    std::vector<engine::GameObject*> children;
    for (auto& child : holder->children()) children.push_back(child.get());
    for (engine::GameObject* child : children) world.Destroy(*child);
    world.Destroy(*holder);
  }
  // Templates are cached parsed files, not loaded assets: there is nothing else to free.
}

bool Pool::CheckPoolExist() const {
  return static_cast<bool>(_prefabContrainer);
}

void Pool::ReturnPool() {
  engine::GameObject* holder = _prefabContrainer.get();
  if (!holder) return;
  std::vector<engine::GameObject*> active;
  // Copies moved under another parent are not found here and stay out.
  for (auto& child : holder->children())
    if (!child->IsDestroyed() && child->activeSelf()) active.push_back(child.get());
  for (engine::GameObject* child : active) Despawn(*child);
}

void Pool::SetParentToPool(engine::GameObject& obj) {
  if (engine::GameObject* holder = _prefabContrainer.get()) obj.SetParent(holder);
}

}  // namespace piecewise::Core::Pool
