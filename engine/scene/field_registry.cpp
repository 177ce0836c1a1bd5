/*
 * Keeps the component types, findable by name or by C++ type, and reads or writes single fields as
 * JSON. Both maps lead to the same TypeInfo, which the name map owns. ReadField and WriteField go
 * from a component's dynamic type to its TypeInfo, then to the field's get or set.
 */
#include "engine/scene/field_registry.h"

#include <algorithm>

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  // Built on the first call, so registrations run by static initialisers work whatever order the
  // source files start in.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  auto stored = std::make_unique<TypeInfo>(std::move(info));
  // Stays valid after the move below, which hands over the pointer and not the TypeInfo;
  // RegisterComponentType goes on to add fields through the returned reference.
  TypeInfo* raw = stored.get();
  byType_[raw->type] = raw;
  byName_[raw->name] = std::move(stored);
  return *raw;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : byName_) out.push_back(info.get());
  // The map has no defined order, so sorting by name keeps the list stable.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

bool ReadField(const Component& c, const std::string& field, Json& out) {
  const TypeInfo* info = TypeRegistry::Get().Of(c);
  const FieldInfo* f = info ? info->FindField(field) : nullptr;
  if (!f) return false;
  out = f->get(c, SaveContext{});
  return true;
}

bool WriteField(Component& c, const std::string& field, const Json& value, std::string* error) {
  const TypeInfo* info = TypeRegistry::Get().Of(c);
  const FieldInfo* f = info ? info->FindField(field) : nullptr;
  if (!f) {
    if (error) *error = "no field \"" + field + "\" on " + c.TypeName();
    return false;
  }
  // No resolve function is set, so a value naming an object by "ref" fails here, while null still
  // clears a reference.
  LoadContext ctx;
  ctx.file = "<code>";
  ctx.pointer = "/" + field;
  bool ok = f->set(c, value, ctx);
  if (!ok && error) *error = ctx.error;
  return ok;
}

}  // namespace engine
