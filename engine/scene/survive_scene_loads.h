#pragma once
// Put on an authored object that must outlive scene loads (the main camera of the boot
// scene, a manager placed in it): it marks its object when it wakes.

#include "engine/scene/component.h"

namespace engine {

class SurviveSceneLoads : public Component {
 public:
  void Awake() override;
};

}  // namespace engine
