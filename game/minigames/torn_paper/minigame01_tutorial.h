#pragma once
// The how-to-play overlay of a torn-paper level. It counts the player's presses anywhere on
// the level (a press on a screen or popup over it does not count) and goes away once there have
// been more than countTouchDestroy of them: with 1 it survives the first press, which shows the
// player the pieces move, and leaves at the second.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class Minigame01_Tutorial : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("countTouchDestroy", &Self::countTouchDestroy).Add("touchCount", &Self::touchCount);
  }

  void Update() override;

  int countTouchDestroy = 1;
  int touchCount = 0;
};

}  // namespace piecewise
