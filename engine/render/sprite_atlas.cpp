/*
 * Atlas lookup goes through Assets; an empty handle answers with an empty name, sprite or list.
 */
#include "engine/render/sprite_atlas.h"

#include "engine/render/assets.h"

namespace engine {

SpriteAtlas SpriteAtlas::Find(const std::string& name, std::string* error) {
  return Assets::FindAtlas(name, error);
}

const std::string& SpriteAtlas::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

Sprite SpriteAtlas::GetSprite(const std::string& spriteName) const {
  if (!data_) return {};
  auto it = data_->sprites.find(spriteName);
  // An unknown name gives an empty sprite, not a missing one that remembers the name.
  return it == data_->sprites.end() ? Sprite{} : it->second;
}

// Names come out sorted, as the map keeps its keys in order.
std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> out;
  if (data_)
    for (auto& entry : data_->sprites) out.push_back(entry.first);
  return out;
}

}  // namespace engine
