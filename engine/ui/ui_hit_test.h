#pragma once
// Which user-interface graphic a touch at a screen point lands on: the topmost graphic
// that is a raycast target, contains the point, and is not under a canvas group that lets
// touches through. Screen-space canvases come first (highest sortingOrder first), then
// world-space ones; inside a canvas, what is drawn later is on top.

#include "engine/math.h"

namespace engine {

class GameObject;
class Graphic;
class World;

Graphic* HitTestUi(const World& world, Vec2 screen);
// In the current world; none without one.
Graphic* HitTestUi(Vec2 screen);

// The touch at `screen` lands on `target` or on something inside it.
bool IsPointerOver(const GameObject& target, Vec2 screen);

}  // namespace engine
