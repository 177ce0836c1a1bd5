/*
 * Keeps one pool per template name, made on first demand, and forwards requests to it. Taking a
 * copy goes by name through the map; giving one back goes through the weak pointer in the copy's
 * marker, so no name is needed. While enabled, the object listens for finished scene loads and
 * then drops the pools whose container no longer exists.
 */
#include "game/util/smart_pool.h"

#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/util/pool_identify.h"

namespace piecewise::Core::Pool {

ENGINE_REGISTER_COMPONENT(SmartPool)

void SmartPool::OnEnable() {
  // Zero means not listening, so enabling twice never registers a second listener.
  if (sceneLoadedListener_ != 0) return;
  // Through a handle: a pool host freed without being disabled first is simply skipped.
  engine::Ref<SmartPool> self = ref<SmartPool>();
  sceneLoadedListener_ = engine::SceneLoader::AddSceneLoadedListener([self](engine::Scene&) {
    if (SmartPool* pools = self.get()) pools->ForgetLostPools();
  });
}

void SmartPool::OnDisable() { StopListening(); }

SmartPool::~SmartPool() { StopListening(); }

void SmartPool::StopListening() {
  if (sceneLoadedListener_ == 0) return;
  engine::SceneLoader::RemoveSceneLoadedListener(sceneLoadedListener_);
  sceneLoadedListener_ = 0;
}

void SmartPool::Init(const std::string& prefabs, int quantify) {
  // The first call for a name fixes the quantity handed to its pool; a later call with another
  // quantity changes nothing.
  if (prefabs.empty() || _pools.contains(prefabs)) return;
  _pools.emplace(prefabs, std::make_shared<Pool>(prefabs, quantify, gameObject()));
}

void SmartPool::Preload(const std::string& prefab, int quantify) {
  Init(prefab, quantify);
  // All taken first, then all given back: the pool ends with at least `quantify` free.
  std::vector<engine::GameObject*> taken;
  for (int i = 0; i < quantify; ++i)
    if (engine::GameObject* copy = GetPoolObject(prefab, false)) taken.push_back(copy);
  for (engine::GameObject* copy : taken) Despawn(*copy);
}

engine::GameObject* SmartPool::GetPoolObject(const std::string& prefabs, bool active) {
  if (prefabs.empty()) return nullptr;
  Init(prefabs, DefaultPoolSize);
  // The lookup cannot throw, since Init has just made sure that the entry exists.
  return _pools.at(prefabs)->GetPoolObject(active);
}

engine::GameObject* SmartPool::Spawn(const std::string& prefabs, engine::Vec3 position,
                                     float rotation, engine::Vec3 localScale) {
  if (prefabs.empty()) return nullptr;
  Init(prefabs, DefaultPoolSize);
  return _pools.at(prefabs)->Spawn(position, rotation, localScale);
}

std::shared_ptr<Pool> SmartPool::PoolOf(engine::GameObject& obj) {
  auto* marker = obj.GetComponent<PoolIdentify>();
  // Locking gives null for a pool already destroyed, and otherwise keeps the pool alive until the
  // caller is done with it.
  return marker ? marker->pool.lock() : nullptr;
}

void SmartPool::Despawn(engine::GameObject& obj) {
  // A copy without a living pool, or an object that never had a marker, is only switched off, not
  // destroyed.
  if (auto pool = PoolOf(obj))
    pool->Despawn(obj);
  else
    obj.SetActive(false);
}

void SmartPool::SetParentToPool(engine::GameObject& obj) {
  if (auto pool = PoolOf(obj))
    pool->SetParentToPool(obj);
  else
    obj.SetActive(false);
}

void SmartPool::DestroyPool(const std::string& prefabs) {
  auto it = _pools.find(prefabs);
  if (it == _pools.end()) return;
  it->second->DestroyAll();
  _pools.erase(it);
}

void SmartPool::ReturnPool(const std::string& prefab) {
  if (Pool* pool = FindPool(prefab)) pool->ReturnPool();
}

void SmartPool::ReturnPoolAll() {
  // Goes by the markers found in the world, not by the map, so a found copy whose pool is gone is
  // switched off too.
  for (PoolIdentify* marker : engine::World::Current().FindObjectsOfType<PoolIdentify>(false))
    Despawn(marker->gameObject());
}

Pool* SmartPool::FindPool(const std::string& prefab) const {
  auto it = _pools.find(prefab);
  return it == _pools.end() ? nullptr : it->second.get();
}

void SmartPool::ForgetLostPools() {
  std::vector<std::string> lost;
  for (auto& [prefab, pool] : _pools)
    if (!pool->CheckPoolExist()) lost.push_back(prefab);
  // Names are collected first because erasing inside the loop above would invalidate its iterator.
  for (const std::string& prefab : lost) {
    auto it = _pools.find(prefab);
    if (it != _pools.end() && !it->second->CheckPoolExist()) _pools.erase(it);
  }
  // Templates are cached parsed files and memory is reference-counted: nothing to collect.
}

}  // namespace piecewise::Core::Pool
