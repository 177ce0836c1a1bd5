#pragma once
// The GPU copies of the run's textures on one renderer, decoded from their files on first
// use. A file that cannot be decoded is reported once and then drawn as nothing.

#include <unordered_map>

#include "engine/render/texture.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  // Null when the texture cannot be drawn.
  SDL_Texture* Get(const engine::TextureInfo& texture);
  // A white pixel, for solid colours.
  SDL_Texture* White();

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<int, TexturePtr> textures_;
  TexturePtr white_;
};

}  // namespace platform
