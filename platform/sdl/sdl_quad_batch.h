#pragma once
// Quads of one texture gathered into a single SDL_RenderGeometry call: a run of sprites
// drawn from the same texture costs the renderer one draw instead of one per sprite. The
// order of drawing is kept: a quad of another texture first draws what was gathered.

#include <array>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform {

class SdlQuadBatch {
 public:
  explicit SdlQuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Output pixels of the corners the texture's top-left, top-right, bottom-left and
  // bottom-right corners of `uv` land on; `uv` is in fractions of the texture.
  void Add(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, const SDL_FRect& uv,
           SDL_Color color);
  // Draws what was gathered (before the clip changes, and at the end of the frame).
  void Flush();
  // SDL_RenderGeometry calls made so far.
  int draws() const { return draws_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int draws_ = 0;
};

}  // namespace platform
