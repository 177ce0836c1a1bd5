/*
 * Looks textures up through Assets and gives an empty handle an empty name.
 */
#include "engine/render/texture.h"

#include "engine/render/assets.h"

namespace engine {

Texture Texture::Find(const std::string& name, std::string* error) {
  return Assets::FindTexture(name, error);
}

const std::string& Texture::name() const {
  // Static because the returned reference must outlive the call.
  static const std::string none;
  return info_ ? info_->name : none;
}

}  // namespace engine
