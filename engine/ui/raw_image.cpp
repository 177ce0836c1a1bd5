/*
 * Hands the draw list the whole texture as the source and the corners of uvRect as the span to
 * show, so {0, 0, 2, 1} repeats the texture twice across.
 */
#include "engine/ui/raw_image.h"

#include "engine/render/draw_list.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage)

void RawImage::Populate(DrawList& out, const Affine2& toCanvas, Rect rect, float alpha) const {
  if (!texture) return;
  Rect source{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
  out.AddRepeated(texture.info(), source, toCanvas, rect, {uvRect.x, uvRect.y},
                  {uvRect.x + uvRect.w, uvRect.y + uvRect.h}, Tinted(color, alpha));
}

}  // namespace engine
