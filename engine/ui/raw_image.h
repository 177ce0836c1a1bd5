#pragma once
// Draws a whole texture through a texture rectangle (u, v, width, height in texture
// widths and heights). A rectangle that runs past 1 repeats the texture, so scrolling u
// slides an endless strip; a negative width or height mirrors it. Without a texture it
// draws nothing.

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Graphic::Reflect(f);
    f.Add("texture", &Self::texture).Add("uvRect", &Self::uvRect);
  }

  Texture texture;
  Rect uvRect{0, 0, 1, 1};

  void Populate(DrawList& out, const Affine2& toCanvas, Rect rect, float alpha) const override;
};

}  // namespace engine
