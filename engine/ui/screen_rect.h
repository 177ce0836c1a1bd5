#pragma once
// Where an object shows on the screen, in pixels of the reference canvas (origin at the
// bottom-left). The headless runner's "click" step presses at ScreenPointOf(object).

#include <optional>

#include "engine/math.h"

namespace engine {

class GameObject;

// The box around a UI element's rectangle, or else around its sprite renderer's drawing;
// none when the object has neither or nothing shows it (no camera).
std::optional<Rect> ScreenRectOf(const GameObject& object);
// The centre of ScreenRectOf, or else the object's position seen by the main camera.
std::optional<Vec2> ScreenPointOf(const GameObject& object);
// A screen point in a UI element's local units (false when it cannot be mapped back).
bool ScreenToLocal(const GameObject& object, Vec2 screen, Vec2& local);

}  // namespace engine
