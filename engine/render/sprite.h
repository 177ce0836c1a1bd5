#pragma once
// A sprite: a rectangle of a texture with a pivot, a pixels-per-unit ratio (100 unless its
// file says otherwise) and optional nine-slice borders. Its world size is known without
// decoding any pixels, so colliders and layout work headless.
//
// Names: "sandbox/star" is content/sprites/sandbox/star.png (an optional
// content/sprites/sandbox/star.sprite.json gives {"pixelsPerUnit", "pivot", "border"});
// "ui:play" is the sprite "play" of the atlas content/sprites/ui.atlas.json.
//
// A Sprite is a cheap shared handle. An empty one is "no sprite"; a missing one remembers
// the name a file asked for but could not be found (it draws nothing).

#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/texture.h"
#include "engine/scene/field_codec.h"

namespace engine {

// Nine-slice borders in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct SpriteData {
  std::string name;
  Texture texture;
  Rect pixels;  // in the texture, x/y from its top-left corner
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
  SpriteBorder border;
};

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  Sprite() = default;
  explicit Sprite(std::shared_ptr<const SpriteData> data) : data_(std::move(data)) {}
  static Sprite Missing(std::string name);
  // The named sprite (file or atlas entry), or none with the reason in *error.
  static Sprite Find(const std::string& name, std::string* error = nullptr);

  explicit operator bool() const { return data_ != nullptr; }
  bool missing() const { return !data_ && !missingName_.empty(); }
  bool operator==(const Sprite& o) const {
    return data_ == o.data_ && missingName_ == o.missingName_;
  }

  const std::string& name() const;
  const SpriteData* data() const { return data_.get(); }
  const Texture& texture() const;
  Rect pixelRect() const { return data_ ? data_->pixels : Rect{}; }
  Vec2 pixelSize() const { return data_ ? Vec2{data_->pixels.w, data_->pixels.h} : Vec2{}; }
  float pixelsPerUnit() const { return data_ ? data_->pixelsPerUnit : kDefaultPixelsPerUnit; }
  Vec2 pivot() const { return data_ ? data_->pivot : Vec2{0.5f, 0.5f}; }
  SpriteBorder border() const { return data_ ? data_->border : SpriteBorder{}; }
  // Size in world units at scale 1.
  Vec2 worldSize() const { return pixelSize() / pixelsPerUnit(); }

 private:
  std::shared_ptr<const SpriteData> data_;
  std::string missingName_;
};

// In files a sprite is its name, or null for none. An unknown name is not fatal: the object is
// made without it and the load reports the file, the object and the field.
template <>
struct FieldCodec<Sprite> {
  static Json Save(const Sprite& v, const SaveContext&);
  static bool Load(const Json& j, Sprite& v, LoadContext& ctx);
};

}  // namespace engine
