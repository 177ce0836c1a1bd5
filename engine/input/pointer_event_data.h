#pragma once
// What a UI drag handler learns about the pointer. Screen positions are pixels of the
// reference canvas, origin at the bottom-left.

#include "engine/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {

struct PointerEventData {
  Vec2 position{};       // where the pointer is now
  Vec2 delta{};          // how far it moved since the previous frame
  Vec2 pressPosition{};  // where the press began
  // The pointer in world coordinates (by the main camera; the screen point itself when
  // there is no camera), at the depth of the object the press hit, which is where a
  // dragged UI element is being held.
  Vec3 worldPosition{};
  Ref<GameObject> pointerPressObject;  // the object the press hit
  bool dragging = false;               // a drag has begun
};

}  // namespace engine
