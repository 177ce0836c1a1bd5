#pragma once
// Start-up steps that belong to features built on top of the application core. Each feature
// fills its step when it exists (for instance from a static initialiser in its own .cpp);
// a step left empty is skipped with an info line, and the game still starts.

#include <functional>

#include "engine/scene/ref.h"

namespace piecewise {

class UIManager;

struct StartupSeams {
  // Filled when the screens exist: makes the object "UIManager" with its UIManager
  // component, runs its Initialize (the five screen templates) and answers the component.
  std::function<engine::Ref<UIManager>()> createUIManager;
  // Filled when the sound manager exists: loops the background music GAMEBGM.
  std::function<void()> playBackgroundMusic;

  static StartupSeams& Get() {
    static StartupSeams seams;
    return seams;
  }
};

}  // namespace piecewise
