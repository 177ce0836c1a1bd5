/*
 * Measures what a piece shows and uses that box to limit where a drag may take it. Collect and
 * CollectChildren call each other down the hierarchy and grow one optional box, which stays empty
 * while nothing visible has been found. KeepInPlayArea hands the box, the present position and the
 * wanted one to PlayArea::Clamp.
 */
#include "game/minigames/contract/play_area_clamp.h"

#include <algorithm>

#include "engine/render/affine.h"
#include "engine/render/rect_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/play_area.h"

namespace piecewise {
namespace {

void Grow(std::optional<engine::Rect>& box, const engine::Rect& r) {
  // A rectangle is dropped only when neither side is positive, so a flat line still counts.
  if (r.w <= 0 && r.h <= 0) return;
  box = box ? engine::Union(*box, r) : r;
}

void Collect(const engine::GameObject& object, std::optional<engine::Rect>& box);

// What the children draw shows only inside the object's mask, if it has one.
void CollectChildren(const engine::GameObject& object, std::optional<engine::Rect>& box) {
  const auto* mask = object.GetComponent<engine::RectMask>();
  std::optional<engine::Rect> inside;
  // Under a mask the children gather in a box of their own, which is cut to the mask's window
  // before it joins the caller's.
  std::optional<engine::Rect>& into = mask ? inside : box;
  for (const auto& child : object.children())
    if (child) Collect(*child, into);
  if (!mask || !inside) return;
  const engine::Rect window = engine::Affine2::WorldOf(object).BoundsOf(mask->rect);
  if (auto seen = engine::Intersection(*inside, window)) Grow(box, *seen);
}

void Collect(const engine::GameObject& object, std::optional<engine::Rect>& box) {
  // An inactive object hides its whole subtree, so its children are not visited either.
  if (!object.activeSelf()) return;
  // A picture faded out entirely (a shadow waiting for the piece to be lifted) shows nothing.
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>();
      sprite && sprite->sprite && sprite->color.a > 0)
    Grow(box, sprite->WorldBounds());
  if (auto* graphic = object.GetComponent<engine::Graphic>(); graphic && graphic->color.a > 0)
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
      const auto corners = rect->GetWorldCorners();
      // Taking the extremes of the corners also covers a turned rectangle: a 2 by 2 square at 45
      // degrees gives a box about 2.83 wide and high.
      float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
      for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
      }
      Grow(box, engine::Rect{x0, y0, x1 - x0, y1 - y0});
    }
  CollectChildren(object, box);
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
