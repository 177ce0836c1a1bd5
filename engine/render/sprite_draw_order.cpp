// Tells pointer picking how world objects are stacked, by the same rule the draw list
// sorts them with: sortingOrder, then nearer (smaller z) on top.

#include <optional>

#include "engine/input/draw_order.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

std::optional<DrawOrder> OrderOf(const GameObject& o) {
  float z = o.position().z;
  if (auto* s = o.GetComponent<SpriteRenderer>(); s && s->enabled())
    return DrawOrder{s->sortingOrder, z};
  if (auto* l = o.GetComponent<LineRenderer>(); l && l->enabled())
    return DrawOrder{l->sortingOrder, z};
  if (auto* rt = o.GetComponent<RectTransform>())
    if (Canvas* c = rt->canvas(); c && !c->isScreenSpace())
      return DrawOrder{c->sortingOrder, c->gameObject().position().z};
  return std::nullopt;
}

[[maybe_unused]] const bool kLookupRegistered = (SetDrawOrderLookup(&OrderOf), true);

}  // namespace
}  // namespace engine
