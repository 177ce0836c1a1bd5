#include "tools/levels/level_scene.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace piecewise::levels {

engine::RectTransform& Rect(engine::GameObject& o, engine::Vec2 size, engine::Vec2 pivot) {
  auto* rect = o.AddComponent<engine::RectTransform>();
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  return *rect;
}

}  // namespace piecewise::levels
