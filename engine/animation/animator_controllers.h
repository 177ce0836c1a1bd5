#pragma once
// The animations files of the run by name: each is read once, however many animators
// share it (every piece of a level names the same file). Main thread only.

#include <memory>
#include <string>

#include "engine/animation/animator_controller.h"

namespace engine {

class AnimatorControllers {
 public:
  // The controller of content/animations/<name>.json, or none with the reason in *error.
  // The problems of a file that is used (dropped triggers, unknown keys) are logged as
  // warnings the first time it is read.
  static std::shared_ptr<const AnimatorController> Find(const std::string& name,
                                                        std::string* error = nullptr);
  // Forgets every file read (also done when the application quits).
  static void Clear();
};

}  // namespace engine
