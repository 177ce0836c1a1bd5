#include "game/minigames/contract/play_area_clamp.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/play_area.h"

namespace piecewise {
namespace {

void Grow(std::optional<engine::Rect>& box, const engine::Rect& r) {
  if (r.w <= 0 && r.h <= 0) return;
  if (!box) {
    box = r;
    return;
  }
  const float x0 = std::min(box->x, r.x), y0 = std::min(box->y, r.y);
  const float x1 = std::max(box->x + box->w, r.x + r.w), y1 = std::max(box->y + box->h, r.y + r.h);
  box = engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

void Collect(const engine::GameObject& object, std::optional<engine::Rect>& box) {
  if (!object.activeSelf()) return;
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite)
    Grow(box, sprite->WorldBounds());
  if (object.GetComponent<engine::Graphic>())
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
      const auto corners = rect->GetWorldCorners();
      float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
      for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
      }
      Grow(box, engine::Rect{x0, y0, x1 - x0, y1 - y0});
    }
  for (const auto& child : object.children())
    if (child) Collect(*child, box);
}

}  // namespace

std::optional<engine::Rect> DrawnWorldBounds(const engine::GameObject& piece) {
  std::optional<engine::Rect> box;
  Collect(piece, box);
  return box;
}

engine::Vec2 KeepInPlayArea(const engine::GameObject& piece, engine::Vec2 to) {
  const std::optional<engine::Rect> bounds = DrawnWorldBounds(piece);
  if (!bounds) return to;
  return PlayArea::Clamp(*bounds, piece.position().xy(), to);
}

}  // namespace piecewise
