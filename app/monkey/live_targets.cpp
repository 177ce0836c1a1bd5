/*
 * Finds what a pointer could act on in the current scene, as paths paired with world positions.
 * The constructor works out the visible world area, and the controls and pieces are searched for
 * when first asked for and then kept. An object therefore describes the scene as it was at those
 * first calls, and a new one is needed after the scene changes. An unset list means "not searched
 * yet", while a set but empty one means "nothing there".
 */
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

// Controls in scene order, each object once however many selectables it has; stops after
// `most`.
std::vector<LiveTarget> FindControls(std::size_t most) {
  std::vector<LiveTarget> out;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return out;
  std::vector<const engine::GameObject*> seen;
  for (engine::Selectable* control :
       engine::World::Current().FindObjectsOfType<engine::Selectable>()) {
    // Tested before each control is examined, so a limit of 1 ends the search soon after the first
    // hit.
    if (out.size() >= most) break;
    const engine::GameObject& object = control->gameObject();
    if (!control->isActiveAndEnabled() || !control->IsInteractable()) continue;
    // Compares addresses, so two objects that share a path still count separately.
    if (std::find(seen.begin(), seen.end(), &object) != seen.end()) continue;
    auto screen = engine::ScreenPointOf(object);
    // The hit test uses the very point that is stored below, so a control whose own point does not
    // hit it is left out.
    if (!screen || !OnScreen(*screen) || !engine::IsPointerOver(object, *screen)) continue;
    seen.push_back(&object);
    out.push_back({engine::World::PathOf(object), ToWorld(*camera, *screen)});
  }
  return out;
}

std::vector<LiveTarget> FindPieces() {
  std::vector<LiveTarget> out;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return out;
  for (engine::Collider2D* collider :
       engine::World::Current().FindObjectsOfType<engine::Collider2D>()) {
    if (!collider->isActiveAndEnabled()) continue;
    const engine::Rect box = collider->bounds();
    // The centre alone decides: a piece that is partly visible but has its centre off the screen
    // is skipped.
    const engine::Vec2 centre{box.x + box.w / 2, box.y + box.h / 2};
    if (!OnScreen(camera->WorldToScreenPoint(engine::Vec3(centre)).xy())) continue;
    out.push_back({engine::World::PathOf(collider->gameObject()), centre});
  }
  return out;
}

}  // namespace

// With no camera or no world both lists are set to empty, so later calls never reach for a current
// world that does not exist. Otherwise they stay unset and the searches wait.
LiveTargets::LiveTargets() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !engine::World::HasCurrent()) {
    controls_.emplace();
    pieces_.emplace();
    return;
  }
  // Converts two opposite screen corners; their difference gives the size of the view in world
  // units.
  const engine::Vec2 low = ToWorld(*camera, {0, 0});
  const engine::Vec2 high = ToWorld(*camera, engine::Camera::ScreenSize());
  view_ = engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// Sets both lists to empty, so this object never searches, even while a scene is live.
LiveTargets LiveTargets::Nothing() {
  LiveTargets none;
  none.controls_.emplace();
  none.pieces_.emplace();
  return none;
}

const std::vector<LiveTarget>& LiveTargets::controls() {
  if (!controls_) controls_ = FindControls(SIZE_MAX);
  return *controls_;
}

const std::vector<LiveTarget>& LiveTargets::pieces() {
  if (!pieces_) pieces_ = FindPieces();
  return *pieces_;
}

// Uses the full list if it is there, else looks for a single control. That short result is not
// kept, because controls() would then take it for the whole list.
bool LiveTargets::AnyControl() {
  if (controls_) return !controls_->empty();
  return !FindControls(1).empty();
}

}  // namespace piecewise
