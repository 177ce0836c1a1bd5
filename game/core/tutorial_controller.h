#pragma once
// The tutorial switch of the boot scene. The game has no tutorial mode.

#include "engine/scene/component.h"

namespace piecewise {

class TutorialController : public engine::Component {
 public:
  bool IsTutorialMode() const { return false; }
};

}  // namespace piecewise
