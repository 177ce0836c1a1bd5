#include "platform/sdl/sdl_quad_batch.h"

namespace platform {

void SdlQuadBatch::Add(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners,
                       const SDL_FRect& uv, SDL_Color color) {
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  const int first = static_cast<int>(vertices_.size());
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
  vertices_.push_back({corners[0], color, {u0, v0}});
  vertices_.push_back({corners[1], color, {u1, v0}});
  vertices_.push_back({corners[2], color, {u0, v1}});
  vertices_.push_back({corners[3], color, {u1, v1}});
  // Split along the same diagonal as SDL's own copies.
  for (int i : {0, 1, 2, 1, 2, 3}) indices_.push_back(first + i);
}

void SdlQuadBatch::Flush() {
  if (vertices_.empty()) return;
  // The tint is in the vertices; the texture's own modulation must not apply twice.
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++draws_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace platform
