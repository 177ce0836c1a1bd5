#include "platform/sdl/sdl_texture_cache.h"

#include <SDL_image.h>

#include "engine/log.h"

namespace platform {

SDL_Texture* SdlTextureCache::Get(const engine::TextureInfo& texture) {
  if (auto it = textures_.find(texture.id); it != textures_.end()) return it->second.get();
  TexturePtr made(IMG_LoadTexture(renderer_, texture.file.string().c_str()));
  if (!made) {
    engine::Log::Warning("cannot draw image " + texture.file.string() + ": " + IMG_GetError());
  } else {
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    // Sprites are scaled smoothly in a window; nearest-pixel only for pixel art, which this
    // game has none of.
    SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeLinear);
  }
  SDL_Texture* raw = made.get();
  textures_.emplace(texture.id, std::move(made));
  return raw;
}

SDL_Texture* SdlTextureCache::White() {
  if (!white_) {
    SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixel) return nullptr;
    SDL_FillRect(pixel.get(), nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    white_.reset(SDL_CreateTextureFromSurface(renderer_, pixel.get()));
    if (white_) SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
  }
  return white_.get();
}

}  // namespace platform
