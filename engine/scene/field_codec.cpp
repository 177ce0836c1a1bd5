/*
 * Reads vectors, colours, rectangles and object references from JSON and words the errors. Number
 * lists are checked into a local array before the target is written, so a bad list leaves the
 * field as it was. Failures go through LoadContext::Fail, whose false result is handed back up to
 * the caller.
 */
#include "engine/scene/field_codec.h"

#include "engine/scene/game_object.h"

namespace engine {

void LoadContext::Warn(const std::string& what) { warnings.push_back(Where() + ": " + what); }

bool LoadContext::Fail(const std::string& what) {
  // Keeps the first error, with the place where it arose; later ones do not replace it.
  if (error.empty()) error = Where() + ": " + what;
  return false;
}

std::string LoadContext::Where() const {
  // Gives, for example: content/scenes/Level01.json at /size (object "Root/Child").
  std::string w = file;
  if (!pointer.empty()) w += " at " + pointer;
  if (!object.empty()) w += " (object \"" + object + "\")";
  return w;
}

namespace {
// out must have room for maxSize floats. Entries beyond a shorter list are left untouched, so
// callers with optional numbers fill in defaults first.
bool NumberArray(const Json& j, std::size_t minSize, std::size_t maxSize, float* out, LoadContext& ctx) {
  if (!j.is_array() || j.size() < minSize || j.size() > maxSize)
    return ctx.Fail("expected a list of " + std::to_string(minSize) +
                    (maxSize != minSize ? " to " + std::to_string(maxSize) : std::string()) + " numbers");
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.Fail("expected a number at index " + std::to_string(i));
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

bool FieldCodec<Vec2>::Load(const Json& j, Vec2& v, LoadContext& ctx) {
  float f[2];
  if (!NumberArray(j, 2, 2, f, ctx)) return false;
  v = {f[0], f[1]};
  return true;
}

bool FieldCodec<Vec3>::Load(const Json& j, Vec3& v, LoadContext& ctx) {
  // The third number is optional: [1, 2] loads as (1, 2, 0).
  float f[3] = {0, 0, 0};
  if (!NumberArray(j, 2, 3, f, ctx)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}

bool FieldCodec<Color>::Load(const Json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    if (!Color::FromHex(j.get<std::string>().c_str(), v)) return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return true;
  }
  // Alpha is optional and starts at 1, so [1, 0, 0] is opaque red.
  float f[4] = {1, 1, 1, 1};
  if (!NumberArray(j, 3, 4, f, ctx)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

bool FieldCodec<Rect>::Load(const Json& j, Rect& v, LoadContext& ctx) {
  float f[4];
  if (!NumberArray(j, 4, 4, f, ctx)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

namespace detail {

// A null result has two meanings, and ok tells them apart: JSON null is a valid empty reference
// and leaves ok true, while a malformed value or an unknown path sets it false and records the
// error.
GameObject* ResolveRefObject(const Json& j, LoadContext& ctx, bool& ok) {
  ok = true;
  if (j.is_null()) return nullptr;
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
    ok = ctx.Fail("expected a reference {\"ref\": \"Object/Path\"} or null");
    return nullptr;
  }
  std::string path = j["ref"].get<std::string>();
  // With no resolver set, every path counts as unknown.
  GameObject* o = ctx.resolve ? ctx.resolve(path) : nullptr;
  if (!o) ok = ctx.Fail("no object \"" + path + "\" in this file");
  return o;
}

Json SaveRefObject(const GameObject* o, const SaveContext& ctx) {
  if (!o) return nullptr;
  // Without pathOf the reference holds just the object's own name, not its path.
  return Json{{"ref", ctx.pathOf ? ctx.pathOf(*o) : o->name()}};
}

std::vector<Component*> ComponentsOf(GameObject& o) { return o.GetComponents<Component>(); }

}  // namespace detail
}  // namespace engine
