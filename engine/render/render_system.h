#pragma once
// The drawing step of the frame: lays out the user interface and, when the run has a
// display that shows every frame, presents the frame to it.

#include "engine/system.h"

namespace engine {

class Runtime;

class RenderSystem : public System {
 public:
  explicit RenderSystem(Runtime& runtime) : runtime_(runtime) {}
  void EndFrame() override;

 private:
  Runtime& runtime_;
};

}  // namespace engine
