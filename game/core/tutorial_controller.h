#pragma once
// The tutorial switch of the boot scene (the game has no tutorial mode), and the one rule
// the how-to-play hands of the first levels share: only a press on the level itself is the
// player's move. A press taken by a screen or popup over the level (the OK of the first
// launch's advice, a hint, the settings) is not, so it never takes the hand away.

#include "engine/scene/component.h"

namespace piecewise {

class TutorialController : public engine::Component {
 public:
  bool IsTutorialMode() const { return false; }

  // Whether the pointer went down this frame on the level `level` belongs to, rather than
  // on a screen or popup drawn over it.
  static bool PressedOnLevel(const engine::Component& level);
};

}  // namespace piecewise
