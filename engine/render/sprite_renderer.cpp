/*
 * Works out a sprite's rectangle around its pivot and appends it as one quad, repeated tiles or
 * nine slices. Bounds and drawing share LocalBounds, though flips apply only to drawing.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/scene/game_object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer)

Vec2 SpriteRenderer::DrawSize() const {
  // Only 0 by 0 means the natural size; a size of 2 by 0 is used as it stands.
  if (size.x == 0 && size.y == 0) return sprite.worldSize();
  return size;
}

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  Vec2 s = DrawSize();
  Vec2 p = sprite.pivot();
  // Puts the pivot at the origin: size 2 by 4 with pivot 0.5, 0 gives x -1, y 0.
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::WorldBounds() const {
  if (!sprite) return {};
  return Affine2::WorldOf(gameObject()).BoundsOf(LocalBounds());
}

void SpriteRenderer::AppendTo(DrawList& out, const Affine2& toCanvas) const {
  if (!sprite) return;
  const TextureInfo* texture = sprite.texture().info();
  Rect source = sprite.pixelRect();
  // Flipping mirrors the picture about the object's origin, as a negative scale would.
  Affine2 m = toCanvas * Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  Rect local = LocalBounds();
  Vec2 tile = sprite.worldSize();
  switch (drawMode) {
    case SpriteDrawMode::Simple:
      out.AddQuad(texture, source, m, local, color);
      break;
    case SpriteDrawMode::Tiled:
      // Guards the division below, where a width of 3 over a tile of 1.5 gives 2 repeats.
      if (tile.x <= 0 || tile.y <= 0) return;
      out.AddRepeated(texture, source, m, local, {0, 0}, {local.w / tile.x, local.h / tile.y},
                      color);
      break;
    case SpriteDrawMode::Sliced: {
      SpriteBorder b = sprite.border();
      // The last value is units per pixel: at 100 pixels per unit, a 20 pixel border spans 0.2
      // units.
      DrawList::Slices s{b.left, b.bottom, b.right, b.top, 1.0f / sprite.pixelsPerUnit()};
      out.AddSliced(texture, source, s, m, local, color);
      break;
    }
  }
}

}  // namespace engine
