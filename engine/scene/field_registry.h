#pragma once
// Every component type declares its authored fields once. The same declaration serves
// the scene loader (fields set from files), the state dump (fields read), the reflection
// tweens and the level tools.
//
//   class Piece : public engine::Component {
//    public:
//     template <class Self>
//     static void Reflect(engine::Fields<Self>& f) { f.Add("isDone", &Self::isDone); }
//     bool isDone = false;
//   };
//   ENGINE_REGISTER_COMPONENT(Piece)
//
// A derived type calls its base's Reflect first, so inherited fields come first.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_codec.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<Json(const Component&, const SaveContext&)> get;
  // False refuses the load; warnings go through the context.
  std::function<bool(Component&, const Json&, LoadContext&)> set;
  // Typed access without JSON, for code that reads or writes a field every frame (the
  // reflection tweens): the field's C++ type, and copies through a pointer to exactly
  // that type.
  std::type_index valueType = typeid(void);
  std::function<void(const Component&, void*)> copyOut;
  std::function<void(Component&, const void*)> copyIn;
  // Copies the value from one component of the type to another as it is in memory
  // (references still point where the original's do).
  std::function<void(const Component&, Component&)> copyAcross;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(const std::string& field) const;
};

template <class T>
class Fields {
 public:
  explicit Fields(TypeInfo& info) : info_(info) {}
  template <class V, class Owner>
  Fields& Add(std::string name, V Owner::*member) {
    V T::*m = member;
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [m](const Component& c, const SaveContext& ctx) {
          return FieldCodec<V>::Save(static_cast<const T&>(c).*m, ctx);
        },
        [m](Component& c, const Json& j, LoadContext& ctx) {
          return FieldCodec<V>::Load(j, static_cast<T&>(c).*m, ctx);
        },
        std::type_index(typeid(V)),
        [m](const Component& c, void* out) { *static_cast<V*>(out) = static_cast<const T&>(c).*m; },
        [m](Component& c, const void* in) { static_cast<T&>(c).*m = *static_cast<const V*>(in); },
        [m](const Component& from, Component& to) {
          static_cast<T&>(to).*m = static_cast<const T&>(from).*m;
        }});
    return *this;
  }
  // A field read and written through functions (a property rather than a member).
  template <class V>
  Fields& AddProperty(std::string name, std::function<V(const T&)> getter,
                      std::function<void(T&, const V&)> setter) {
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [getter](const Component& c, const SaveContext& ctx) {
          return FieldCodec<V>::Save(getter(static_cast<const T&>(c)), ctx);
        },
        [setter](Component& c, const Json& j, LoadContext& ctx) {
          V v{};
          if (!FieldCodec<V>::Load(j, v, ctx)) return false;
          setter(static_cast<T&>(c), v);
          return true;
        },
        std::type_index(typeid(V)),
        [getter](const Component& c, void* out) {
          *static_cast<V*>(out) = getter(static_cast<const T&>(c));
        },
        [setter](Component& c, const void* in) {
          setter(static_cast<T&>(c), *static_cast<const V*>(in));
        },
        [getter, setter](const Component& from, Component& to) {
          setter(static_cast<T&>(to), getter(static_cast<const T&>(from)));
        }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* Of(const Component& c) const { return Find(std::type_index(typeid(c))); }
  TypeInfo& Add(TypeInfo info);
  std::vector<const TypeInfo*> All() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
bool RegisterComponentType(const char* name) {
  TypeInfo info;
  info.name = name;
  info.type = std::type_index(typeid(T));
  info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
  TypeInfo& stored = TypeRegistry::Get().Add(std::move(info));
  if constexpr (requires(Fields<T>& f) { T::template Reflect<T>(f); }) {
    Fields<T> fields(stored);
    T::template Reflect<T>(fields);
  }
  return true;
}

// Reads or writes a registered field by name (reflection tweens, tools, tests).
bool ReadField(const Component& c, const std::string& field, Json& out);
bool WriteField(Component& c, const std::string& field, const Json& value, std::string* error = nullptr);

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Use inside the type's own namespace, with its unqualified name.
#define ENGINE_REGISTER_COMPONENT(Type)                          \
  namespace {                                                    \
  [[maybe_unused]] const bool ENGINE_CONCAT(kRegistered_, __COUNTER__) = \
      ::engine::RegisterComponentType<Type>(#Type);              \
  }
