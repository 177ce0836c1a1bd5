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

Rect BoxAround(const Affine2& m, Rect r) {
  Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
               m.Apply({r.x + r.w, r.y + r.h})};
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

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
  if (auto m = UiToScreen(object)) return BoxAround(*m, RectOf(object));
  auto* sprite = object.GetComponent<SpriteRenderer>();
  Camera* cam = Camera::main();
  if (sprite && sprite->sprite && cam) {
    Affine2 flip = Affine2::Scale({sprite->flipX ? -1.0f : 1.0f, sprite->flipY ? -1.0f : 1.0f});
    return BoxAround(WorldToScreen(*cam) * Affine2::WorldOf(object) * flip, sprite->LocalBounds());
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
  if (!m || !m->Invert(inverse)) return false;
  local = inverse.Apply(screen);
  return true;
}

}  // namespace engine
