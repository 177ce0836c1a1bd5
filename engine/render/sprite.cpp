/*
 * Sprite lookup goes through Assets, and accessors fall back to defaults when a handle has no
 * data.
 */
#include "engine/render/sprite.h"

#include "engine/render/assets.h"

namespace engine {

Sprite Sprite::Find(const std::string& name, std::string* error) {
  return Assets::FindSprite(name, error);
}

Sprite Sprite::Missing(std::string name) {
  Sprite s;
  s.missingName_ = std::move(name);
  return s;
}

const std::string& Sprite::name() const {
  return data_ ? data_->name : missingName_;
}

const Texture& Sprite::texture() const {
  // Static, so the returned reference stays valid without data.
  static const Texture none;
  return data_ ? data_->texture : none;
}

}  // namespace engine
