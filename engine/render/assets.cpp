/*
 * Finds textures, sprites, atlases and fonts by name under the content root and keeps each
 * successful result in one process-wide cache. The public finders take the cache lock once and
 * then work through helpers that expect it to be held. A sprite comes either from its own PNG with
 * an optional description beside it, or from an atlas description when its name has the form
 * "atlas:entry"; both paths share the texture cache. Failures return an empty handle with a
 * message in `error` and are not cached, so the next lookup tries again.
 */
#include "engine/render/assets.h"

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/content.h"
#include "engine/json_reading.h"
#include "engine/render/png_size.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The mutex guards all the members. Most maps are keyed by full path, which includes the content
// root; fontsByName has bare names as keys and therefore holds only for the root recorded in
// fontRoot.
struct Cache {
  std::mutex mutex;
  std::map<fs::path, Texture> textures;
  std::map<fs::path, Sprite> sprites;
  std::map<fs::path, SpriteAtlas> atlases;
  std::map<fs::path, Font> fonts;
  std::map<std::string, Font> fontsByName;
  fs::path::string_type fontRoot;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Ids start at 1 and the counter is not reset by Assets::Clear, so a texture read again after a
// clear gets a new id.
int NextTextureId() {
  static std::atomic<int> next{1};
  return next++;
}

fs::path SpritesDir() {
  return Content::Root() / "sprites";
}

// Returns false whatever happens, so a check can report and fail in one statement; callers with
// another return type use the comma operator. `error` may be null when nobody wants the message.
bool Refuse(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

bool CheckName(const std::string& name, const char* kind, std::string* error) {
  if (Content::IsSafeName(name)) return true;
  return Refuse(error, std::string("\"") + name + "\" is not a usable " + kind + " name");
}

// Missing and Refused are kept apart because an absent file can be acceptable, as with sprite
// options, while a lookup the system rejects has already filled in `error` and must end the
// search.
enum class Lookup { Found, Missing, Refused };

// Whether `file` is there as a file. The name comes from content: one the system refuses
// to look up (longer than a file name may be, say) is an error naming the file.
Lookup LookUp(const fs::path& file, std::string* error) {
  std::error_code ec;
  // The error_code overload reports failures through `ec` instead of throwing. A directory by that
  // name leaves `ec` clear and counts as Missing.
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_regular_file(status)) return Lookup::Found;
  if (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
    return Lookup::Missing;
  Refuse(error, "cannot look up " + Content::Relative(file) + ": " + ec.message());
  return Lookup::Refused;
}

// Callers hold the cache lock.
Texture TextureAt(Cache& cache, const fs::path& file, const std::string& name, std::string* error) {
  // An image used both as a sprite and by an atlas is one texture with one id, carrying the name
  // it was first looked up under.
  if (auto it = cache.textures.find(file); it != cache.textures.end()) return it->second;
  std::string why;
  auto size = ReadPngSize(file, &why);
  if (!size) {
    Refuse(error, "no image " + Content::Relative(file) + " (" + why + ")");
    return {};
  }
  auto info = std::make_shared<TextureInfo>(
      TextureInfo{NextTextureId(), name, file, size->width, size->height});
  Texture t(std::move(info));
  cache.textures.emplace(file, t);
  return t;
}

// `out` is assigned only once the text has parsed and proved to be an object; on failure it is
// untouched.
bool ReadJson(const fs::path& file, nlohmann::json& out, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Refuse(error, "cannot open " + Content::Relative(file));
  std::ostringstream text;
  text << in.rdbuf();
  JsonFault fault;
  std::optional<nlohmann::json> doc = ReadJsonText<nlohmann::json>(text.str(), &fault);
  if (!doc) return Refuse(error, Content::Relative(file) + " at " + fault.Describe());
  if (!doc->is_object()) return Refuse(error, Content::Relative(file) + " is not a JSON object");
  out = std::move(*doc);
  return true;
}

// `out` needs room for `count` floats. The length must match exactly, and on false the entries
// before the bad one may already be overwritten, so callers discard the buffer.
bool ReadNumbers(const nlohmann::json& j, std::size_t count, float* out) {
  if (!j.is_array() || j.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// pixelsPerUnit, pivot and border of a sprite description; false on a malformed value.
bool ReadSpriteOptions(const nlohmann::json& j, SpriteData& s, std::string& why) {
  // Keys that are absent leave `s` as it was. ParseAtlas relies on this to lay a sprite's own
  // options over the atlas-wide ones.
  if (j.contains("pixelsPerUnit")) {
    if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0)
      return (why = "pixelsPerUnit must be a positive number", false);
    s.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
  }
  float f[4];
  if (j.contains("pivot")) {
    if (!ReadNumbers(j["pivot"], 2, f)) return (why = "pivot must be [x, y]", false);
    s.pivot = {f[0], f[1]};
  }
  if (j.contains("border")) {
    if (!ReadNumbers(j["border"], 4, f))
      return (why = "border must be [left, bottom, right, top]", false);
    s.border = {f[0], f[1], f[2], f[3]};
  }
  return true;
}

// The image is required and the description optional. The sprite is cached only after both have
// been read without error, though its texture may already be cached when the description fails.
Sprite FileSprite(Cache& cache, const std::string& name, std::string* error) {
  fs::path file = SpritesDir() / (name + ".png");
  if (auto it = cache.sprites.find(file); it != cache.sprites.end()) return it->second;
  Texture texture = TextureAt(cache, file, name, error);
  if (!texture) return {};
  auto data = std::make_shared<SpriteData>();
  data->name = name;
  data->texture = texture;
  // A file sprite shows its whole image; a 64 x 32 PNG gives {0, 0, 64, 32}.
  data->pixels = {0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
  fs::path options = SpritesDir() / (name + ".sprite.json");
  const Lookup optionsFile = LookUp(options, error);
  if (optionsFile == Lookup::Refused) return {};
  if (optionsFile == Lookup::Found) {
    nlohmann::json j;
    std::string why;
    if (!ReadJson(options, j, error)) return {};
    if (!ReadSpriteOptions(j, *data, why)) {
      Refuse(error, Content::Relative(options) + ": " + why);
      return {};
    }
  }
  Sprite s(std::move(data));
  cache.sprites.emplace(file, s);
  return s;
}

// All or nothing: one malformed sprite makes the whole atlas fail, so a cached atlas is never
// partly filled.
std::shared_ptr<AtlasData> ParseAtlas(const std::string& name, const fs::path& file,
                                      const nlohmann::json& j, Cache& cache, std::string* error) {
  std::string where = Content::Relative(file);
  if (!j.contains("image") || !j["image"].is_string())
    return Refuse(error, where + ": no \"image\""), nullptr;
  if (!j.contains("sprites") || !j["sprites"].is_object())
    return Refuse(error, where + ": no \"sprites\" object"), nullptr;
  fs::path image = file.parent_path() / j["image"].get<std::string>();
  auto atlas = std::make_shared<AtlasData>();
  atlas->name = name;
  atlas->texture = TextureAt(cache, image, name, error);
  if (!atlas->texture) return nullptr;
  // Options at the top level of the description apply to each sprite that does not set its own.
  SpriteData defaults;
  std::string why;
  if (!ReadSpriteOptions(j, defaults, why)) return Refuse(error, where + ": " + why), nullptr;
  for (auto& [spriteName, desc] : j["sprites"].items()) {
    SpriteData s = defaults;
    // The same "atlas:entry" form that FindSprite splits, so a saved sprite name can be looked up
    // again.
    s.name = name + ":" + spriteName;
    s.texture = atlas->texture;
    float r[4];
    // A sprite may be a bare [x, y, w, h] or an object with a "rect". An object without one is
    // passed on as it is and fails in ReadNumbers for not being an array.
    const nlohmann::json& rect = desc.is_object() && desc.contains("rect") ? desc["rect"] : desc;
    if (!ReadNumbers(rect, 4, r) || r[2] <= 0 || r[3] <= 0)
      return Refuse(error, where + ": sprite \"" + spriteName + "\" needs a rect [x, y, w, h]"),
             nullptr;
    // Touching the far edge is allowed: in an image 64 wide, x 48 with w 16 ends at 64 and passes,
    // while w 17 is refused.
    if (r[0] < 0 || r[1] < 0 || r[0] + r[2] > atlas->texture.width() ||
        r[1] + r[3] > atlas->texture.height())
      return Refuse(error, where + ": sprite \"" + spriteName + "\" lies outside the image"),
             nullptr;
    s.pixels = {r[0], r[1], r[2], r[3]};
    if (desc.is_object() && !ReadSpriteOptions(desc, s, why))
      return Refuse(error, where + ": sprite \"" + spriteName + "\": " + why), nullptr;
    atlas->sprites.emplace(spriteName, Sprite(std::make_shared<SpriteData>(std::move(s))));
  }
  return atlas;
}

// Expects the cache lock to be held, since FindSprite calls it in the middle of its own lookup.
// The name is checked before a path is built from it.
SpriteAtlas AtlasLocked(Cache& cache, const std::string& name, std::string* error) {
  if (!CheckName(name, "atlas", error)) return {};
  fs::path file = SpritesDir() / (name + ".atlas.json");
  if (auto it = cache.atlases.find(file); it != cache.atlases.end()) return it->second;
  const Lookup atlasFile = LookUp(file, error);
  if (atlasFile == Lookup::Refused) return {};
  if (atlasFile == Lookup::Missing)
    return Refuse(error, "no atlas " + Content::Relative(file)), SpriteAtlas{};
  nlohmann::json j;
  if (!ReadJson(file, j, error)) return {};
  auto data = ParseAtlas(name, file, j, cache, error);
  if (!data) return {};
  SpriteAtlas atlas(std::move(data));
  cache.atlases.emplace(file, atlas);
  return atlas;
}

}  // namespace

Texture Assets::FindTexture(const std::string& name, std::string* error) {
  if (!CheckName(name, "texture", error)) return {};
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return TextureAt(cache, SpritesDir() / (name + ".png"), name, error);
}

Sprite Assets::FindSprite(const std::string& name, std::string* error) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // Splits at the first colon, so "ui:a:b" asks atlas "ui" for "a:b". AtlasLocked is used rather
  // than FindAtlas because std::mutex cannot be locked again by the thread that holds it.
  if (auto colon = name.find(':'); colon != std::string::npos) {
    SpriteAtlas atlas = AtlasLocked(cache, name.substr(0, colon), error);
    if (!atlas) return {};
    std::string entry = name.substr(colon + 1);
    Sprite s = atlas.GetSprite(entry);
    if (!s) Refuse(error, "atlas \"" + atlas.name() + "\" has no sprite \"" + entry + "\"");
    return s;
  }
  if (!CheckName(name, "sprite", error)) return {};
  return FileSprite(cache, name, error);
}

SpriteAtlas Assets::FindAtlas(const std::string& name, std::string* error) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return AtlasLocked(cache, name, error);
}

Font Assets::FindFont(const std::string& name, std::string* error) {
  if (!CheckName(name, "font", error)) return {};
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // Texts without a font of their own look theirs up every frame: answer by name, without
  // building paths, while the content root stays the same.
  if (cache.fontRoot != Content::Root().native()) {
    // The same name under another root may be another file. The path-keyed `fonts` map can stay,
    // as its keys tell the roots apart.
    cache.fontsByName.clear();
    cache.fontRoot = Content::Root().native();
  }
  if (auto it = cache.fontsByName.find(name); it != cache.fontsByName.end()) return it->second;
  fs::path dir = Content::Root() / "fonts";
  static constexpr const char* kExtensions[] = {".ttf", ".otf"};
  // Both extensions are tried in the cache before the disk is touched; a hit also refills the
  // by-name map after a change of root.
  for (const char* ext : kExtensions)
    if (auto it = cache.fonts.find(dir / (name + ext)); it != cache.fonts.end())
      return cache.fontsByName.emplace(name, it->second).first->second;
  for (const char* ext : kExtensions) {
    fs::path file = dir / (name + ext);
    const Lookup found = LookUp(file, error);
    // A refused .ttf lookup ends the search without trying .otf.
    if (found == Lookup::Refused) return {};
    if (found == Lookup::Found) {
      Font f(std::make_shared<FontInfo>(FontInfo{name, file}));
      // Stored in both maps: by path to outlast a change of root, by name for the quick answer
      // above.
      cache.fonts.emplace(file, f);
      cache.fontsByName.emplace(name, f);
      return f;
    }
  }
  Refuse(error, "no font " + Content::Relative(dir / name) + ".ttf or .otf");
  return {};
}

// fontRoot can stay as it is, because an empty by-name map is right for any root.
void Assets::Clear() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.textures.clear();
  cache.sprites.clear();
  cache.atlases.clear();
  cache.fonts.clear();
  cache.fontsByName.clear();
}

}  // namespace engine
