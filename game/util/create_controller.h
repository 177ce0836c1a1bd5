#pragma once
// An authored list of named templates, preloaded into the SmartPool when the controller
// wakes, and handed out by name.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"
#include "game/core/mono_singleton.h"

namespace piecewise {

struct ObjectPoolItem {
  std::string _name;
  std::int32_t poolAmount = 0;
  std::string poolObject;  // template name under content/templates/
};

class CreateController : public MonoSingleton<CreateController> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("ListItemPool", &Self::ListItemPool);
  }

  void Awake() override;

  void Preload();
  engine::GameObject* GetPoolObject(const std::string& _name, bool active = false);

  std::vector<ObjectPoolItem> ListItemPool;
};

}  // namespace piecewise

namespace engine {
template <>
struct FieldCodec<piecewise::ObjectPoolItem> {
  static Json Save(const piecewise::ObjectPoolItem& v, const SaveContext&);
  static bool Load(const Json& j, piecewise::ObjectPoolItem& v, LoadContext& ctx);
};
}  // namespace engine
