/*
 * Looks up registered fields by name and exact value type. The owner search applies that same
 * lookup to each component in turn, so a component it returns passes the check again when a
 * ReflectedMember is built on it.
 */
#include "game/util/reflected_member.h"

#include "engine/scene/game_object.h"

namespace piecewise {

const engine::FieldInfo* FindTypedField(const engine::Component& component, const std::string& name,
                                        std::type_index type) {
  const engine::TypeInfo* info = engine::TypeRegistry::Get().Of(component);
  const engine::FieldInfo* field = info ? info->FindField(name) : nullptr;
  // Both copy functions are required here because ReflectedMember calls them later without
  // checking.
  if (!field || field->valueType != type || !field->copyOut || !field->copyIn) return nullptr;
  return field;
}

namespace detail {

engine::Component* FindMemberOwner(engine::GameObject& object, const std::string& componentType,
                                   const std::string& member, std::type_index type) {
  for (engine::Component* c : engine::detail::ComponentsOf(object)) {
    if (!componentType.empty() && c->TypeName() != componentType) continue;
    if (FindTypedField(*c, member, type)) return c;
  }
  return nullptr;
}

}  // namespace detail
}  // namespace piecewise
