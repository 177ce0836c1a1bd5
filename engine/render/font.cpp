/*
 * Font lookup goes through Assets, while a missing font holds just the requested name, which
 * name() returns when there is no info.
 */
#include "engine/render/font.h"

#include "engine/render/assets.h"

namespace engine {

Font Font::Find(const std::string& name, std::string* error) {
  return Assets::FindFont(name, error);
}

Font Font::Missing(std::string name) {
  Font f;
  f.missingName_ = std::move(name);
  return f;
}

const std::string& Font::name() const {
  return info_ ? info_->name : missingName_;
}

}  // namespace engine
