#include "engine/ui/ui_layout.h"

#include <atomic>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_kind.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void LayOut(GameObject& o, Rect parent) {
  if (o.IsDestroyed()) return;
  auto* canvas = FirstOfKind<Canvas>(o, ComponentKind::Canvas);
  if (canvas && canvas->enabled()) canvas->SyncTransform();
  auto* rt = FirstOfKind<RectTransform>(o, ComponentKind::RectTransform);
  if (rt) rt->SyncWithin(parent);
  Rect own = canvas ? RectOf(o) : rt ? rt->RectWithin(parent) : Rect{};
  for (auto& child : o.children()) LayOut(*child, own);
}

std::atomic<std::uint64_t> g_passes{0};

}  // namespace

void LayOutUserInterface(World& world) {
  ++g_passes;
  for (Scene* s : world.scenes())
    for (auto& root : s->roots()) LayOut(*root, {});
}

std::uint64_t UserInterfaceLayoutPasses() {
  return g_passes.load();
}

}  // namespace engine
