#pragma once
// The bare program's frame: quads as the game's window drew them (its recorded quads), each
// drawn with one SDL_RenderCopyEx and nothing of the game's. Shared by the yardstick and the
// window frame benchmark. SDL alone.

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <string>
#include <vector>

namespace yardstick {

struct BareQuad {
  SDL_Texture* texture = nullptr;
  SDL_Rect source{};
  SDL_FRect rect{};  // before turning about its centre
  double angle = 0;  // degrees, clockwise
  bool mirrored = false;
  Uint8 tint[4]{255, 255, 255, 255};
};

// Each picture loaded once and smoothed as it scales, as the game smooths it; a texture the
// game made itself (file "-": text, the white of solid colours) stands as a white one of
// its size.
class BareTextures {
 public:
  explicit BareTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~BareTextures() {
    for (auto& [key, texture] : loaded_) SDL_DestroyTexture(texture);
  }
  BareTextures(const BareTextures&) = delete;
  BareTextures& operator=(const BareTextures&) = delete;

  // Null, with SDL's reason in SDL_GetError, when it cannot be made.
  SDL_Texture* Get(const std::string& file, int width, int height) {
    const bool made = file == "-";
    const std::string key = made ? std::to_string(width) + "x" + std::to_string(height) : file;
    SDL_Texture*& texture = loaded_[key];
    if (texture) return texture;
    if (made) {
      texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  width, height);
      std::vector<Uint32> white(static_cast<std::size_t>(width) * height, 0xffffffffu);
      if (texture) SDL_UpdateTexture(texture, nullptr, white.data(), width * 4);
    } else {
      texture = IMG_LoadTexture(renderer_, file.c_str());
    }
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
  }

 private:
  SDL_Renderer* renderer_;
  std::map<std::string, SDL_Texture*> loaded_;
};

inline void DrawBareFrame(SDL_Renderer* r, const std::vector<BareQuad>& quads) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const BareQuad& q : quads) {
    SDL_SetTextureColorMod(q.texture, q.tint[0], q.tint[1], q.tint[2]);
    SDL_SetTextureAlphaMod(q.texture, q.tint[3]);
    SDL_RenderCopyExF(r, q.texture, &q.source, &q.rect, q.angle, nullptr,
                      q.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }
  SDL_RenderPresent(r);
}

}  // namespace yardstick
