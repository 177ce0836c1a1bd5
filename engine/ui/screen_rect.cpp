/*
 * Maps objects to screen pixels and screen points back to UI units. A UI element goes through its
 * canvas; failing that, ScreenRectOf tries the sprite, and ScreenPointOf falls back further to the
 * bare position, both through the main camera. ScreenToLocal inverts the canvas mapping, so it
 * serves UI elements only.
 */
#include "engine/ui/screen_rect.h"

#include <algorithm>

#include "engine/render/affine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Local units of a UI element to screen pixels, if it is on a canvas that shows.
std::optional<Affine2> UiToScreen(const GameObject& object) {
  auto* rt = object.GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas) return std::nullopt;
  if (!canvas->isScreenSpace() && !canvas->viewingCamera()) return std::nullopt;
  return canvas->ElementToScreen(object);
}

}  // namespace

std::optional<Rect> ScreenRectOf(const GameObject& object) {
  if (auto m = UiToScreen(object)) return m->BoundsOf(RectOf(object));
  auto* sprite = object.GetComponent<SpriteRenderer>();
  Camera* cam = Camera::main();
  if (sprite && sprite->sprite && cam) {
    // The flip is applied first, in the sprite's local units, so bounds that are not centred on
    // the object's origin are mirrored about it before being placed in the world.
    Affine2 flip = Affine2::Scale({sprite->flipX ? -1.0f : 1.0f, sprite->flipY ? -1.0f : 1.0f});
    return (WorldToScreen(*cam) * Affine2::WorldOf(object) * flip).BoundsOf(sprite->LocalBounds());
  }
  return std::nullopt;
}

std::optional<Vec2> ScreenPointOf(const GameObject& object) {
  if (auto r = ScreenRectOf(object)) return Vec2{r->x + r->w * 0.5f, r->y + r->h * 0.5f};
  if (Camera* cam = Camera::main()) return WorldToScreen(*cam).Apply(object.position().xy());
  return std::nullopt;
}

bool ScreenToLocal(const GameObject& object, Vec2 screen, Vec2& local) {
  auto m = UiToScreen(object);
  Affine2 inverse;
  // On failure local keeps the caller's value; a mapping that flattens the element, such as a zero
  // scale, has no inverse.
  if (!m || !m->Invert(inverse)) return false;
  local = inverse.Apply(screen);
  return true;
}

}  // namespace engine
