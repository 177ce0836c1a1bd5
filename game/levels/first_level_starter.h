#pragma once
// Plays the levels where there are no screens (a tool's or a test's content, or screens
// that could not be made): starts chapter 1 at the player's stored level on the first
// frame, and after a win moves on to the next level once the win has had a moment to
// sound. It survives scene loads so that it hears every level's win.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/time/routine.h"

namespace piecewise {

class FirstLevelStarter : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("nextLevelDelay", &Self::nextLevelDelay);
  }

  // Seconds between the win and the next level.
  float nextLevelDelay = 1.8f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnWin();
  engine::Routine NextLevelAfterDelay();
  bool advancing_ = false;
};

}  // namespace piecewise
