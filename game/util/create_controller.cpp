/*
 * Turns authored row names into requests to the SmartPool, which keeps the copies; nothing is
 * pooled here. Waking preloads the rows, and later lookups go from `_name` to `poolObject`. The
 * codec below carries the rows to and from JSON.
 */
#include "game/util/create_controller.h"

#include "engine/scene/field_registry.h"
#include "game/util/smart_pool.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(CreateController)

void CreateController::Awake() {
  MonoSingleton<CreateController>::Awake();
  // The base Awake can leave this object destroyed, and its rows must then not be preloaded.
  if (IsDestroyed()) return;
  Preload();
}

void CreateController::Preload() {
  auto* pools = Core::Pool::SmartPool::Instance();
  if (!pools) return;
  // A row with amount 0 or less is skipped here but can still be requested by name.
  for (const ObjectPoolItem& item : ListItemPool)
    if (item.poolAmount > 0) pools->Preload(item.poolObject, item.poolAmount);
}

engine::GameObject* CreateController::GetPoolObject(const std::string& _name, bool active) {
  // The first row with the name decides, so a later duplicate is never reached.
  for (const ObjectPoolItem& item : ListItemPool)
    if (item._name == _name) {
      auto* pools = Core::Pool::SmartPool::Instance();
      return pools ? pools->GetPoolObject(item.poolObject, active) : nullptr;
    }
  return nullptr;
}

}  // namespace piecewise

namespace engine {

Json FieldCodec<piecewise::ObjectPoolItem>::Save(const piecewise::ObjectPoolItem& v,
                                                 const SaveContext&) {
  return Json{{"_name", v._name}, {"poolAmount", v.poolAmount}, {"poolObject", v.poolObject}};
}

bool FieldCodec<piecewise::ObjectPoolItem>::Load(const Json& j, piecewise::ObjectPoolItem& v,
                                                 LoadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected a pool row {_name, poolAmount, poolObject}");
  if (!j.contains("_name") || !j["_name"].is_string())
    return ctx.Fail("a pool row needs a text \"_name\"");
  if (!j.contains("poolObject") || !j["poolObject"].is_string())
    return ctx.Fail("a pool row needs a template name \"poolObject\"");
  // Filled aside and moved into `v` at the end, so a failed load leaves `v` untouched. Without
  // "poolAmount" the row keeps 0.
  piecewise::ObjectPoolItem row;
  row._name = j["_name"].get<std::string>();
  row.poolObject = j["poolObject"].get<std::string>();
  if (j.contains("poolAmount")) {
    if (!j["poolAmount"].is_number_integer())
      return ctx.Fail("\"poolAmount\" of a pool row must be an integer");
    row.poolAmount = j["poolAmount"].get<std::int32_t>();
  }
  v = std::move(row);
  return true;
}

}  // namespace engine
