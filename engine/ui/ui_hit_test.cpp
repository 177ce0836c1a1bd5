/*
 * Finds the graphic under a screen point by walking the canvases topmost first and each one's
 * graphics from last to first, stopping at the first that accepts the point. A static initialiser
 * hands this search to UiRaycaster. IsPointerOver uses the same search, so a target covered by
 * another raycast target does not count as touched.
 */
#include "engine/ui/ui_hit_test.h"

#include <algorithm>
#include <vector>

#include "engine/input/ui_raycaster.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_graphics.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// The pointer router asks the UI first on every press.
[[maybe_unused]] const bool kRaycasterRegistered =
    (UiRaycaster::Set([](Vec2 screen) -> Component* { return HitTestUi(screen); }), true);

// Tests the point in the element's own units, so a rotated element is hit by its real shape and
// not by its bounding box. One whose transform has no inverse cannot be hit.
bool Contains(const GraphicEntry& e, Vec2 screen) {
  Affine2 inverse;
  if (!e.toScreen.Invert(inverse)) return false;
  Vec2 p = inverse.Apply(screen);
  Rect r = e.rect;
  // A negative width or height puts the edges in reverse order: x 10 with width -30 covers -20 to
  // 10.
  float x0 = std::min(r.x, r.x + r.w), x1 = std::max(r.x, r.x + r.w);
  float y0 = std::min(r.y, r.y + r.h), y1 = std::max(r.y, r.y + r.h);
  return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// Topmost first: screen space before world space, higher sortingOrder first, and among
// equals the one drawn later (later in scene order).
std::vector<const Canvas*> CanvasesTopFirst(const World& world) {
  std::vector<const Canvas*> canvases;
  CollectRootCanvases(world, canvases);
  // Reversing first lets the stable sort keep later canvases ahead among equals: A, B, C with
  // orders 0, 1, 0 become C, B, A and then B, C, A.
  std::reverse(canvases.begin(), canvases.end());
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->isScreenSpace() != b->isScreenSpace()) return a->isScreenSpace();
    return a->sortingOrder > b->sortingOrder;
  });
  return canvases;
}

}  // namespace

Graphic* HitTestUi(const World& world, Vec2 screen) {
  std::vector<GraphicEntry> graphics;
  for (const Canvas* canvas : CanvasesTopFirst(world)) {
    // A world-space canvas that no camera views is not on the screen, so it must not take touches.
    if (!canvas->isScreenSpace() && !canvas->viewingCamera()) continue;
    graphics.clear();
    CollectCanvasGraphics(*canvas, graphics);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
      if (it->graphic->raycastTarget && it->groups.blocksRaycasts && Contains(*it, screen))
        return it->graphic;
  }
  return nullptr;
}

Graphic* HitTestUi(Vec2 screen) {
  return World::HasCurrent() ? HitTestUi(World::Current(), screen) : nullptr;
}

bool IsPointerOver(const GameObject& target, Vec2 screen) {
  Graphic* hit = HitTestUi(screen);
  // Climbs from the hit graphic, so a label inside a button counts as the button.
  for (const GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
    if (o == &target) return true;
  return false;
}

}  // namespace engine
