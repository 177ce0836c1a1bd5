#include "app/monkey/live_targets.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_hit_test.h"

namespace piecewise {
namespace {

bool OnScreen(engine::Vec2 screen) {
  const engine::Vec2 size = engine::Camera::ScreenSize();
  return engine::Rect{0, 0, size.x, size.y}.Contains(screen);
}

engine::Vec2 ToWorld(const engine::Camera& camera, engine::Vec2 screen) {
  return camera.ScreenToWorldPoint(engine::Vec3(screen)).xy();
}

// A control counts once, however many selectables its object has.
void AddControls(const engine::World& world, const engine::Camera& camera, LiveTargets& out) {
  std::vector<const engine::GameObject*> seen;
  for (engine::Selectable* control : world.FindObjectsOfType<engine::Selectable>()) {
    const engine::GameObject& object = control->gameObject();
    if (!control->isActiveAndEnabled() || !control->IsInteractable()) continue;
    if (std::find(seen.begin(), seen.end(), &object) != seen.end()) continue;
    auto screen = engine::ScreenPointOf(object);
    if (!screen || !OnScreen(*screen) || !engine::IsPointerOver(object, *screen)) continue;
    seen.push_back(&object);
    out.controls.push_back({engine::World::PathOf(object), ToWorld(camera, *screen)});
  }
}

void AddPieces(const engine::World& world, const engine::Camera& camera, LiveTargets& out) {
  for (engine::Collider2D* collider : world.FindObjectsOfType<engine::Collider2D>()) {
    if (!collider->isActiveAndEnabled()) continue;
    const engine::Rect box = collider->bounds();
    const engine::Vec2 centre{box.x + box.w / 2, box.y + box.h / 2};
    if (!OnScreen(camera.WorldToScreenPoint(engine::Vec3(centre)).xy())) continue;
    out.pieces.push_back({engine::World::PathOf(collider->gameObject()), centre});
  }
}

}  // namespace

LiveTargets FindLiveTargets() {
  LiveTargets out;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !engine::World::HasCurrent()) return out;
  const engine::World& world = engine::World::Current();
  const engine::Vec2 size = engine::Camera::ScreenSize();
  const engine::Vec2 low = ToWorld(*camera, {0, 0}), high = ToWorld(*camera, size);
  out.view = engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
  AddControls(world, *camera, out);
  AddPieces(world, *camera, out);
  return out;
}

}  // namespace piecewise
