/*
 * Turns a sprite, its type and a rectangle into at most one draw-list call. Missing and absent
 * sprites are settled before the texture is read; then the type picks a quad, a nine-slice or a
 * repeated quad. The native size in canvas units doubles as the tile size.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image)

namespace {
// The largest rectangle of the sprite's shape inside `rect`, centred.
Rect Fitted(Rect rect, Vec2 shape) {
  if (shape.x <= 0 || shape.y <= 0 || rect.w == 0 || rect.h == 0) return rect;
  // The smaller ratio fits both sides: a 200 by 100 shape in a 100 by 100 rectangle scales by 0.5
  // to 100 by 50. Signs are put back afterwards, so a flipped rectangle stays flipped.
  float scale = std::min(std::fabs(rect.w) / shape.x, std::fabs(rect.h) / shape.y);
  float w = shape.x * scale * (rect.w < 0 ? -1.0f : 1.0f),
        h = shape.y * scale * (rect.h < 0 ? -1.0f : 1.0f);
  return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}
}  // namespace

Vec2 Image::NativeSize() const {
  return sprite.pixelSize() * (kReferencePixelsPerUnit / sprite.pixelsPerUnit());
}

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* rt = rectTransform()) rt->SetSize(NativeSize());
}

void Image::Populate(DrawList& out, const Affine2& toCanvas, Rect rect, float alpha) const {
  Color c = Tinted(color, alpha);
  if (sprite.missing()) return;
  if (!sprite) {
    out.AddSolid(toCanvas, rect, c);
    return;
  }
  const TextureInfo* texture = sprite.texture().info();
  Rect source = sprite.pixelRect();
  float unitsPerPixel = kReferencePixelsPerUnit / sprite.pixelsPerUnit();
  switch (type) {
    case ImageType::Simple:
      out.AddQuad(texture, source, toCanvas,
                  preserveAspect ? Fitted(rect, sprite.pixelSize()) : rect, c);
      break;
    case ImageType::Sliced: {
      SpriteBorder b = sprite.border();
      out.AddSliced(texture, source, {b.left, b.bottom, b.right, b.top, unitsPerPixel}, toCanvas,
                    rect, c, fillCenter);
      break;
    }
    case ImageType::Tiled: {
      Vec2 tile = NativeSize();
      // The repeat counts below divide by the tile size. They may be fractional: a width of 250
      // over a tile of 100 repeats 2.5 times.
      if (tile.x <= 0 || tile.y <= 0) return;
      out.AddRepeated(texture, source, toCanvas, rect, {0, 0}, {rect.w / tile.x, rect.h / tile.y},
                      c);
      break;
    }
  }
}

}  // namespace engine
