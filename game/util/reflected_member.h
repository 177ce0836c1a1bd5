#pragma once
// A member of some other component, chosen at authoring time, that a reflection tween reads
// and writes: the component and the name of one of its registered fields (or properties)
// of the value type V. It reads and writes through the field registry's typed access, so a
// member costs no JSON on the way.
//
// In files: {"object": {"ref": "Root/Child"}, "component": "SpriteRenderer", "member": "x"},
// or null. Without "component" the first component of the object with a field of that name
// and type is taken. A member that cannot be found does not refuse the file: the load warns
// where it was and the member is left unset.

#include <string>
#include <typeindex>

#include "engine/math.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

// The registered field `name` of the component, if it holds exactly `type`.
const engine::FieldInfo* FindTypedField(const engine::Component& component, const std::string& name,
                                        std::type_index type);

template <class V>
class ReflectedMember {
 public:
  ReflectedMember() = default;
  // Unset (and exists() false) when the component has no such field of type V.
  ReflectedMember(engine::Component& target, std::string member) : member_(std::move(member)) {
    field_ = FindTypedField(target, member_, typeid(V));
    if (field_) target_ = engine::Ref<engine::Component>(&target);
  }

  // The target component is set and not destroyed.
  bool exists() const { return static_cast<bool>(target_); }
  engine::Component* target() const { return target_.get(); }
  const std::string& member() const { return member_; }

  // False, leaving `out` alone, when the target is gone.
  bool Read(V& out) const {
    engine::Component* c = target_.get();
    if (!c) return false;
    field_->copyOut(*c, &out);
    return true;
  }
  // False when the target is gone.
  bool Write(const V& value) const {
    engine::Component* c = target_.get();
    if (!c) return false;
    field_->copyIn(*c, &value);
    return true;
  }

 private:
  engine::Ref<engine::Component> target_;
  std::string member_;
  const engine::FieldInfo* field_ = nullptr;  // registered once for the whole program
};

// How the value type is named in messages.
template <class V>
constexpr const char* ReflectedTypeName() {
  if constexpr (std::is_same_v<V, float>)
    return "number";
  else if constexpr (std::is_same_v<V, engine::Vec2>)
    return "2D vector";
  else
    return "3D vector";
}

namespace detail {
// Finds the component of `object` named `componentType` (any, when empty) that has the
// field; none when there is no such component.
engine::Component* FindMemberOwner(engine::GameObject& object, const std::string& componentType,
                                   const std::string& member, std::type_index type);
}  // namespace detail

}  // namespace piecewise

namespace engine {

template <class V>
struct FieldCodec<piecewise::ReflectedMember<V>> {
  static Json Save(const piecewise::ReflectedMember<V>& m, const SaveContext& ctx) {
    Component* c = m.target();
    if (!c) return nullptr;
    return Json{{"object", detail::SaveRefObject(&c->gameObject(), ctx)},
                {"component", c->TypeName()},
                {"member", m.member()}};
  }
  static bool Load(const Json& j, piecewise::ReflectedMember<V>& m, LoadContext& ctx) {
    m = {};
    if (j.is_null()) return true;
    if (!j.is_object() || !j.contains("object") || !j.contains("member") ||
        !j["member"].is_string() || (j.contains("component") && !j["component"].is_string()))
      return ctx.Fail(
          "expected a member {\"object\": {\"ref\": ...}, \"component\": ..., \"member\": ...} "
          "or null");
    bool ok = true;
    GameObject* object = detail::ResolveRefObject(j["object"], ctx, ok);
    if (!ok) return false;
    if (!object) return true;
    const std::string member = j["member"].get<std::string>();
    const std::string type = j.value("component", std::string());
    Component* owner = piecewise::detail::FindMemberOwner(*object, type, member, typeid(V));
    if (!owner) {
      ctx.Warn(std::string("no ") + piecewise::ReflectedTypeName<V>() + " field \"" + member +
               "\" on " + (type.empty() ? "any component" : "\"" + type + "\"") +
               " of the referenced object; the member is left unset");
      return true;
    }
    m = piecewise::ReflectedMember<V>(*owner, member);
    return true;
  }
};

}  // namespace engine
