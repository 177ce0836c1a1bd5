#pragma once
// Named sprites cut from one image: content/sprites/NAME.atlas.json
//
//   {"image": "ui.png", "pixelsPerUnit": 100,
//    "sprites": {"play": {"rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}}}
//
// The image path is relative to the atlas file; rectangles are in pixels from the image's
// top-left corner; pivot and border are optional. A SpriteAtlas is a cheap shared handle.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/field_codec.h"

namespace engine {

struct AtlasData {
  std::string name;
  Texture texture;
  std::map<std::string, Sprite> sprites;
};

class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  explicit SpriteAtlas(std::shared_ptr<const AtlasData> data) : data_(std::move(data)) {}
  static SpriteAtlas Find(const std::string& name, std::string* error = nullptr);

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const SpriteAtlas& o) const { return data_ == o.data_; }
  const std::string& name() const;
  // The sprite of that name, or none.
  Sprite GetSprite(const std::string& spriteName) const;
  std::vector<std::string> SpriteNames() const;
  std::size_t spriteCount() const { return data_ ? data_->sprites.size() : 0; }

 private:
  std::shared_ptr<const AtlasData> data_;
};

// In files an atlas is its name, or null for none. An unknown name is not fatal: the object is
// made without it and the load reports the file, the object and the field.
template <>
struct FieldCodec<SpriteAtlas> {
  static Json Save(const SpriteAtlas& v, const SaveContext&);
  static bool Load(const Json& j, SpriteAtlas& v, LoadContext& ctx);
};

}  // namespace engine
