#pragma once
// A pool keyed by template name, filled once from an authored table. A copy is free while
// it is inactive in the hierarchy; nothing is pushed or popped. Copies are named after
// their row, which need not be their template's name: a request finds free copies by the
// template they were made from.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/ref.h"
#include "game/core/mono_singleton.h"

namespace piecewise {

// One authored row. The template is named by its file under content/templates/.
struct ObjectPoolItems {
  std::string name;
  std::int32_t poolAmount = 0;
  std::string poolObject;
  bool shouldExpand = true;  // the pool always grows on demand; kept for the authored tables
};

class ObjectPooling : public MonoSingleton<ObjectPooling> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("itemsToPool", &Self::itemsToPool);
  }

  void Awake() override;

  // A free copy of the template `name` (or a new one when all are in use); none when no
  // row has that template.
  engine::GameObject* GetPooledObject(const std::string& name);
  engine::GameObject* GetPooledObject(const std::string& name, engine::GameObject* Parent);
  engine::GameObject* GetPooledObject(const std::string& name, engine::GameObject* _Parent,
                                      engine::Vec3 _Position, engine::Vec3 _Scale);
  engine::GameObject* InstantiateByName(const std::string& name);

  std::vector<ObjectPoolItems> itemsToPool;

  std::size_t pooledCount() const { return pooledObjects.size(); }

 private:
  struct PooledCopy {
    engine::Ref<engine::GameObject> object;
    std::string made;  // the template it was made from
  };

  engine::GameObject* FindFree(const std::string& templateName);
  const ObjectPoolItems* ItemWithTemplate(const std::string& templateName) const;
  // A new copy of `item`, inactive, under `parent`; none when the template cannot be made.
  engine::GameObject* MakeCopy(const ObjectPoolItems& item, engine::GameObject& parent);
  engine::GameObject* GetOrGrow(const std::string& name, engine::GameObject* parent,
                                const engine::Vec3* position, const engine::Vec3* scale);

  std::vector<PooledCopy> pooledObjects;
};

}  // namespace piecewise

namespace engine {
template <>
struct FieldCodec<piecewise::ObjectPoolItems> {
  static Json Save(const piecewise::ObjectPoolItems& v, const SaveContext&);
  static bool Load(const Json& j, piecewise::ObjectPoolItems& v, LoadContext& ctx);
};
}  // namespace engine
