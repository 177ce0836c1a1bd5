// The UI tween lives apart from the transform tweens so that only it depends on the UI
// module.

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Tween Tween::AnchoredPosition(RectTransform& rect, Vec2 to, float seconds) {
  auto* r = &rect;  // outlives every call: the target stops the tween once it is gone
  return Start(
      std::make_unique<ValueTrack<Vec2>>([r] { return r->anchoredPosition(); },
                                         [r](const Vec2& v) { r->SetAnchoredPosition(v); }, to),
      seconds, TweenTarget(rect.gameObject(), rect));
}

}  // namespace engine
