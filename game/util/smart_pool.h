#pragma once
// The pools of every template, reached by template name. Each pool lives under this
// object; a pool whose container went away with a scene is forgotten after the next
// finished scene load.

#include <map>
#include <memory>
#include <string>

#include "engine/math.h"
#include "game/core/mono_singleton.h"
#include "game/util/pool.h"

namespace piecewise::Core::Pool {

class SmartPool : public MonoSingleton<SmartPool> {
 public:
  static constexpr int DefaultPoolSize = 3;

  SmartPool() = default;
  ~SmartPool() override;
  void OnEnable() override;
  void OnDisable() override;

  // An empty template name stands for "no template" throughout.
  void Init(const std::string& prefabs = {}, int quantify = DefaultPoolSize);
  void Preload(const std::string& prefab, int quantify);
  engine::GameObject* GetPoolObject(const std::string& prefabs, bool active = false);
  engine::GameObject* Spawn(const std::string& prefabs, engine::Vec3 position, float rotation,
                            engine::Vec3 localScale);
  engine::GameObject* Spawn(const std::string& prefabs, engine::Vec3 position, float rotation) {
    return Spawn(prefabs, position, rotation, {1, 1, 1});
  }
  void Despawn(engine::GameObject& obj);
  void SetParentToPool(engine::GameObject& obj);
  void DestroyPool(const std::string& prefabs);
  void ReturnPool(const std::string& prefab);
  void ReturnPoolAll();

  // The pool of a template, or none.
  Pool* FindPool(const std::string& prefab) const;

 private:
  void ForgetLostPools();
  void StopListening();
  static std::shared_ptr<Pool> PoolOf(engine::GameObject& obj);

  std::map<std::string, std::shared_ptr<Pool>> _pools;
  int sceneLoadedListener_ = 0;
};

}  // namespace piecewise::Core::Pool
