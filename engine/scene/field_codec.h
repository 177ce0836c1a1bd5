#pragma once
// How a field's value is written to and read from JSON. Specialise FieldCodec<T> for a
// new field type (assets such as sprites and clips do so in their own modules).

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "engine/scene/ref.h"

namespace engine {

using Json = nlohmann::ordered_json;

class GameObject;
class Component;

// Writing fields (state dump, level tools): references become object paths.
struct SaveContext {
  std::function<std::string(const GameObject&)> pathOf;
};

// Reading fields from a scene or template file.
class LoadContext {
 public:
  std::string file;     // "content/scenes/Level01.json"
  std::string pointer;  // JSON pointer of the value being read
  std::string object;   // path of the object being made
  std::function<GameObject*(const std::string&)> resolve;  // file-local object path
  std::vector<std::string> warnings;
  std::string error;

  void Warn(const std::string& what);
  bool Fail(const std::string& what);
  std::string Where() const;
};

template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
  static Json Save(const T& v, const SaveContext&) {
    if constexpr (std::is_enum_v<T>)
      return static_cast<std::int64_t>(v);
    else
      return v;
  }
  static bool Load(const Json& j, T& v, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return ctx.Fail("expected true or false");
      v = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      if (!j.is_number_integer()) return ctx.Fail("expected an integer (enumeration value)");
      v = static_cast<T>(j.get<std::int64_t>());
    } else if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) return ctx.Fail("expected an integer");
      v = j.get<T>();
    } else {
      if (!j.is_number()) return ctx.Fail("expected a number");
      v = j.get<T>();
    }
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static Json Save(const std::string& v, const SaveContext&) { return v; }
  static bool Load(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    v = j.get<std::string>();
    return true;
  }
};

template <>
struct FieldCodec<Vec2> {
  static Json Save(const Vec2& v, const SaveContext&) { return Json::array({v.x, v.y}); }
  static bool Load(const Json& j, Vec2& v, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec3> {
  static Json Save(const Vec3& v, const SaveContext&) { return Json::array({v.x, v.y, v.z}); }
  static bool Load(const Json& j, Vec3& v, LoadContext& ctx);
};

template <>
struct FieldCodec<Color> {
  static Json Save(const Color& v, const SaveContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
  static bool Load(const Json& j, Color& v, LoadContext& ctx);
};

template <>
struct FieldCodec<Rect> {
  static Json Save(const Rect& v, const SaveContext&) { return Json::array({v.x, v.y, v.w, v.h}); }
  static bool Load(const Json& j, Rect& v, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static Json Save(const std::vector<T>& v, const SaveContext& ctx) {
    Json out = Json::array();
    for (const auto& item : v) out.push_back(FieldCodec<T>::Save(item, ctx));
    return out;
  }
  static bool Load(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    std::vector<T> items(j.size());
    std::string base = ctx.pointer;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.pointer = base + "/" + std::to_string(i);
      if (!FieldCodec<T>::Load(j[i], items[i], ctx)) return false;
    }
    ctx.pointer = base;
    v = std::move(items);
    return true;
  }
};

// References are written {"ref": "Root/Child"} (a path among the file's own objects; in a
// dump, the full object path) or null. A component reference picks the first component of
// the field's type on that object, or the one at "index" among them.
namespace detail {
GameObject* ResolveRefObject(const Json& j, LoadContext& ctx, bool& ok);
Json SaveRefObject(const GameObject* o, const SaveContext& ctx);
std::vector<Component*> ComponentsOf(GameObject& o);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
  static Json Save(const Ref<T>& r, const SaveContext& ctx) {
    T* t = r.get();
    if constexpr (std::is_base_of_v<GameObject, T>) {
      return detail::SaveRefObject(t, ctx);
    } else {
      if (!t) return detail::SaveRefObject(nullptr, ctx);
      Json j = detail::SaveRefObject(&t->gameObject(), ctx);
      // Only a component after the first of its type needs its place among them.
      int index = 0;
      for (Component* c : detail::ComponentsOf(t->gameObject())) {
        if (c == t) break;
        if (dynamic_cast<T*>(c)) ++index;
      }
      if (index > 0) j["index"] = index;
      return j;
    }
  }
  static bool Load(const Json& j, Ref<T>& r, LoadContext& ctx) {
    bool ok = true;
    GameObject* o = detail::ResolveRefObject(j, ctx, ok);
    if (!ok) return false;
    if (!o) {
      r = nullptr;
      return true;
    }
    if constexpr (std::is_base_of_v<GameObject, T>) {
      r = Ref<T>(o);
      return true;
    } else {
      int index = j.is_object() && j.contains("index") && j["index"].is_number_integer() ? j["index"].get<int>() : 0;
      int seen = 0;
      for (Component* c : detail::ComponentsOf(*o))
        if (auto* t = dynamic_cast<T*>(c))
          if (seen++ == index) {
            r = Ref<T>(t);
            return true;
          }
      return ctx.Fail("the referenced object has no component of the field's type");
    }
  }
};

}  // namespace engine
