#include "engine/ui/ui_layout.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void LayOut(GameObject& o) {
  if (o.IsDestroyed()) return;
  if (auto* c = o.GetComponent<Canvas>(); c && c->enabled()) c->SyncTransform();
  if (auto* rt = o.GetComponent<RectTransform>()) rt->Sync();
  for (auto& child : o.children()) LayOut(*child);
}

}  // namespace

void LayOutUserInterface(World& world) {
  for (Scene* s : world.scenes())
    for (auto& root : s->roots()) LayOut(*root);
}

}  // namespace engine
