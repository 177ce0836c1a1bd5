/*
 * Fills a list of inactive copies on waking and serves requests by scanning it for one that is
 * free. No call marks a copy as taken or returned: activating it takes it, deactivating it gives
 * it back. When none is free, GetOrGrow makes another from the row with that template and adds it
 * to the list. The codec at the end reads and writes the authored rows.
 */
#include "game/util/object_pooling.h"

#include "engine/scene/field_registry.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(ObjectPooling)

void ObjectPooling::Awake() {
  MonoSingleton<ObjectPooling>::Awake();
  // The base Awake can leave this object destroyed; filling the list would then make copies under
  // a dying parent.
  if (IsDestroyed()) return;
  pooledObjects.clear();
  for (const ObjectPoolItems& item : itemsToPool)
    for (std::int32_t i = 0; i < item.poolAmount; ++i) {
      engine::GameObject* copy = MakeCopy(item, gameObject());
      if (!copy) break;  // the library has logged why; one broken row does not stop the rest
      pooledObjects.push_back({copy->ref(), item.poolObject});
    }
}

engine::GameObject* ObjectPooling::MakeCopy(const ObjectPoolItems& item,
                                            engine::GameObject& parent) {
  engine::TemplateInstance made = engine::TemplateLibrary::Instantiate(item.poolObject, &parent);
  if (!made.ok()) return nullptr;
  made.root->SetName(item.name);
  // Inactive means free here, so a new copy must be switched off before it can be found as one.
  made.root->SetActive(false);
  return made.root;
}

engine::GameObject* ObjectPooling::FindFree(const std::string& templateName) {
  for (auto& pooled : pooledObjects) {
    engine::GameObject* copy = pooled.object.get();
    // A destroyed copy keeps its entry, with a null reference, and is passed over. The test covers
    // the whole hierarchy, so a copy under an inactive parent counts as free even if its own
    // switch is on.
    if (copy && !copy->activeInHierarchy() && pooled.made == templateName) return copy;
  }
  return nullptr;
}

const ObjectPoolItems* ObjectPooling::ItemWithTemplate(const std::string& templateName) const {
  for (const ObjectPoolItems& item : itemsToPool)
    if (item.poolObject == templateName) return &item;
  return nullptr;
}

// All GetPooledObject overloads end here. The copy comes back inactive, so the caller must
// activate it: until then the next request for the same template finds the same copy.
engine::GameObject* ObjectPooling::GetOrGrow(const std::string& name, engine::GameObject* parent,
                                             const engine::Vec3* position,
                                             const engine::Vec3* scale) {
  // Parent, position and scale apply only to a newly made copy; a reused one is returned as it was
  // left.
  if (engine::GameObject* free = FindFree(name)) return free;
  const ObjectPoolItems* item = ItemWithTemplate(name);
  if (!item) return nullptr;
  engine::GameObject* copy = MakeCopy(*item, parent ? *parent : gameObject());
  if (!copy) return nullptr;
  // Null means the overload was given no value, and the copy keeps the template's own.
  if (position) copy->SetPosition(*position);
  if (scale) copy->SetLocalScale(*scale);
  // Recorded under the template's name, not the row's, because FindFree compares templates.
  pooledObjects.push_back({copy->ref(), item->poolObject});
  return copy;
}

engine::GameObject* ObjectPooling::GetPooledObject(const std::string& name) {
  return GetOrGrow(name, nullptr, nullptr, nullptr);
}

engine::GameObject* ObjectPooling::GetPooledObject(const std::string& name,
                                                   engine::GameObject* Parent) {
  return GetOrGrow(name, Parent, nullptr, nullptr);
}

engine::GameObject* ObjectPooling::GetPooledObject(const std::string& name,
                                                   engine::GameObject* _Parent,
                                                   engine::Vec3 _Position, engine::Vec3 _Scale) {
  return GetOrGrow(name, _Parent, &_Position, &_Scale);
}

// Takes a template name, like the requests above, but always makes a new inactive copy. It is not
// added to the list, so no later request hands it out and pooledCount leaves it out.
engine::GameObject* ObjectPooling::InstantiateByName(const std::string& name) {
  const ObjectPoolItems* item = ItemWithTemplate(name);
  return item ? MakeCopy(*item, gameObject()) : nullptr;
}

}  // namespace piecewise

namespace engine {

Json FieldCodec<piecewise::ObjectPoolItems>::Save(const piecewise::ObjectPoolItems& v,
                                                  const SaveContext&) {
  return Json{{"name", v.name},
              {"poolAmount", v.poolAmount},
              {"poolObject", v.poolObject},
              {"shouldExpand", v.shouldExpand}};
}

bool FieldCodec<piecewise::ObjectPoolItems>::Load(const Json& j, piecewise::ObjectPoolItems& v,
                                                  LoadContext& ctx) {
  if (!j.is_object())
    return ctx.Fail("expected a pool row {name, poolAmount, poolObject, shouldExpand}");
  // Parsed into a separate row, so that an error halfway leaves `v` as it was. "name" and
  // "poolObject" are required; a missing "poolAmount" stays 0 and a missing "shouldExpand" stays
  // true.
  piecewise::ObjectPoolItems row;
  if (!j.contains("name") || !j["name"].is_string())
    return ctx.Fail("a pool row needs a text \"name\"");
  if (!j.contains("poolObject") || !j["poolObject"].is_string())
    return ctx.Fail("a pool row needs a template name \"poolObject\"");
  row.name = j["name"].get<std::string>();
  row.poolObject = j["poolObject"].get<std::string>();
  if (j.contains("poolAmount")) {
    if (!j["poolAmount"].is_number_integer())
      return ctx.Fail("\"poolAmount\" of a pool row must be an integer");
    row.poolAmount = j["poolAmount"].get<std::int32_t>();
  }
  if (j.contains("shouldExpand")) {
    if (!j["shouldExpand"].is_boolean())
      return ctx.Fail("\"shouldExpand\" of a pool row must be true or false");
    row.shouldExpand = j["shouldExpand"].get<bool>();
  }
  v = std::move(row);
  return true;
}

}  // namespace engine
