#pragma once
// A process-wide hook that a long-lived object of one run fills (the dialog taking over the
// puzzles' messages, say) and that empties itself when the application quits, so that a
// later run in the same process never calls into the first run's objects.

#include <utility>

#include "engine/scene/world.h"

namespace piecewise {

// Tag tells hooks of the same function type apart.
template <class Tag, class F>
class RunScopedHook {
 public:
  static void Set(F f) {
    ForgetAtQuit();
    Current() = std::move(f);
  }
  static F& Current() {
    static F f;
    return f;
  }

 private:
  static void ForgetAtQuit() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::World::AddQuitHook([] { Current() = {}; });
  }
};

}  // namespace piecewise
