#include "engine/ui/canvas_graphics.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_kind.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The object's rectangle given its parent's (the walk knows it already).
Rect RectBelow(const GameObject& o, Rect parent) {
  auto* rt = FirstOfKind<RectTransform>(o, ComponentKind::RectTransform);
  return rt ? rt->RectWithin(parent) : Rect{};
}

void Visit(const GameObject& o, const Affine2& toScreen, Rect rect, GroupState groups,
           std::vector<GraphicEntry>& out) {
  groups = groups.Enter(o);
  for (auto& c : o.components()) {
    if (c->IsDestroyed() || !c->enabled() || KindOf(*c) != ComponentKind::Graphic) continue;
    out.push_back({static_cast<Graphic*>(c.get()), toScreen, rect, groups});
  }
  for (auto& child : o.children())
    if (!child->IsDestroyed() && child->activeSelf())
      Visit(*child, toScreen * Affine2::LocalOf(*child), RectBelow(*child, rect), groups, out);
}

void FindRoots(const GameObject& o, std::vector<const Canvas*>& out) {
  if (!o.activeSelf() || o.IsDestroyed()) return;
  if (auto* c = FirstOfKind<Canvas>(o, ComponentKind::Canvas); c && c->enabled()) {
    out.push_back(c);
    return;  // canvases below belong to this one
  }
  for (auto& child : o.children()) FindRoots(*child, out);
}

}  // namespace

void CollectCanvasGraphics(const Canvas& canvas, std::vector<GraphicEntry>& out) {
  const GameObject& o = canvas.gameObject();
  if (!o.activeInHierarchy()) return;
  Affine2 toScreen = canvas.CanvasToScreen();
  // The groups above the canvas object count too (a screen hidden through a group on an
  // ancestor).
  GroupState above = o.parent() ? GroupStateOf(*o.parent()) : GroupState{};
  Visit(o, toScreen, RectOf(o), above, out);
}

void CollectRootCanvases(const World& world, std::vector<const Canvas*>& out) {
  for (Scene* s : world.scenes())
    for (auto& root : s->roots()) FindRoots(*root, out);
}

}  // namespace engine
