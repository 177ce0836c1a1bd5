#pragma once
// Starts chapter 1 at the player's stored level on the first frame, the way a launch goes
// straight into the current level. It stands in for the home screen, which will start the
// chapter itself; then this component leaves the boot scene.

#include "engine/scene/component.h"

namespace piecewise {

class FirstLevelStarter : public engine::Component {
 public:
  // Asks the GameManager's level manager to load the current chapter-1 level.
  void Start() override;
};

}  // namespace piecewise
