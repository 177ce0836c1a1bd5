#pragma once
// One pool per template: a stack of free copies under a container object named after the
// template. Copies are named <template>_00, _01, ... in order of creation.

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace piecewise::Core::Pool {

class Pool : public std::enable_shared_from_this<Pool> {
 public:
  // The container is made under `owner` (the SmartPool object). No copies are made yet.
  Pool(std::string prefabs, int initQuantify, engine::GameObject& owner);
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // A free copy (or a new one) placed, activated and returned; none when the template
  // cannot be instantiated.
  engine::GameObject* Spawn(engine::Vec3 position, float rotation, engine::Vec3 localScale);
  engine::GameObject* GetPoolObject(bool active = false);
  // Deactivates the copy and puts it on the stack; a copy already on the stack stays
  // where it is (with a warning), so that it is never handed out twice.
  void Despawn(engine::GameObject& obj);
  void DestroyAll();
  bool CheckPoolExist() const;
  void ReturnPool();
  void SetParentToPool(engine::GameObject& obj);

  // The template's name; empty once DestroyAll has forgotten it.
  std::string Prefab;

  std::size_t inactiveCount() const { return _inactive.size(); }
  engine::GameObject* container() const { return _prefabContrainer.get(); }

 private:
  // Pops until a live copy turns up (destroyed ones are dropped); none when the stack
  // runs dry. Each pass shrinks the stack, so the search always ends.
  engine::GameObject* PopLive(bool skipActive);
  engine::GameObject* MakeCopy();
  bool IsFree(const engine::GameObject& obj) const;

  int _nextId = 0;
  std::vector<engine::Ref<engine::GameObject>> _inactive;
  engine::Ref<engine::GameObject> _prefabContrainer;
};

// "<template>_07", "<template>_10": the number is at least two digits.
std::string PooledCopyName(const std::string& prefab, int id);

}  // namespace piecewise::Core::Pool
