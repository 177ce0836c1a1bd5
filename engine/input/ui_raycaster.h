#pragma once
// The UI's answer to "which UI element is under this screen point?". The UI module
// registers it; pointer routing asks it first on every press, so UI elements sit above
// world sprites. The answer is the UI graphic component hit, or none.

#include <functional>

#include "engine/math.h"

namespace engine {

class Component;

class UiRaycaster {
 public:
  using Function = std::function<Component*(Vec2 screen)>;
  // Registers the UI's raycast and returns the one it replaces; an empty function removes
  // it.
  static Function Set(Function fn);
  // None when nothing is registered, nothing is hit, or the hit has been destroyed.
  static Component* Hit(Vec2 screen);
};

}  // namespace engine
