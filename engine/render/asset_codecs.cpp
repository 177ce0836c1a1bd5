// Asset names in scene and template files.

#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// The field a value belongs to, from the load's JSON pointer: "listSpr/2" for the third
// entry of a list field.
std::string FieldOf(const LoadContext& ctx) {
  // The last marker counts, so a value nested in another object's fields is named by its innermost
  // field: a pointer ending in "/fields/listSpr/2" gives "listSpr/2". Without a marker the whole
  // pointer is returned.
  static const std::string marker = "/fields/";
  auto at = ctx.pointer.rfind(marker);
  return at == std::string::npos ? ctx.pointer : ctx.pointer.substr(at + marker.size());
}

// An asset without a name is written as null, which LoadName reads back as "none".
template <class Asset>
Json SaveName(const Asset& a) {
  if (a.name().empty()) return nullptr;
  return a.name();
}

// Null is "none". A name that does not resolve is warned about and left as `onMissing`.
template <class Asset, class Finder, class Missing>
bool LoadName(const Json& j, Asset& out, LoadContext& ctx, const char* kind, Finder find,
              Missing onMissing) {
  if (j.is_null()) {
    out = Asset{};
    return true;
  }
  // A wrong JSON type is the one case handed to ctx.Fail; a name that cannot be found still
  // returns true, so one missing asset does not stop the load.
  if (!j.is_string()) return ctx.Fail(std::string("expected a ") + kind + " name or null");
  std::string name = j.get<std::string>();
  std::string why;
  Asset found = find(name, &why);
  if (found) {
    out = std::move(found);
    return true;
  }
  ctx.Warn("field \"" + FieldOf(ctx) + "\": unknown " + kind + " \"" + name + "\" (" + why + ")");
  out = onMissing(name);
  return true;
}

}  // namespace

Json FieldCodec<Sprite>::Save(const Sprite& v, const SaveContext&) {
  return SaveName(v);
}
bool FieldCodec<Sprite>::Load(const Json& j, Sprite& v, LoadContext& ctx) {
  // The sprite's fallback is built from the unresolved name, whereas a texture or atlas that
  // cannot be found becomes a default handle.
  return LoadName(j, v, ctx, "sprite", &Sprite::Find,
                  [](const std::string& n) { return Sprite::Missing(n); });
}

Json FieldCodec<Texture>::Save(const Texture& v, const SaveContext&) {
  return SaveName(v);
}
bool FieldCodec<Texture>::Load(const Json& j, Texture& v, LoadContext& ctx) {
  return LoadName(j, v, ctx, "texture", &Texture::Find,
                  [](const std::string&) { return Texture{}; });
}

Json FieldCodec<SpriteAtlas>::Save(const SpriteAtlas& v, const SaveContext&) {
  return SaveName(v);
}
bool FieldCodec<SpriteAtlas>::Load(const Json& j, SpriteAtlas& v, LoadContext& ctx) {
  return LoadName(j, v, ctx, "atlas", &SpriteAtlas::Find,
                  [](const std::string&) { return SpriteAtlas{}; });
}

Json FieldCodec<Font>::Save(const Font& v, const SaveContext&) {
  return SaveName(v);
}
bool FieldCodec<Font>::Load(const Json& j, Font& v, LoadContext& ctx) {
  // As with sprites, the fallback receives the unresolved name.
  return LoadName(j, v, ctx, "font", &Font::Find,
                  [](const std::string& n) { return Font::Missing(n); });
}

}  // namespace engine
