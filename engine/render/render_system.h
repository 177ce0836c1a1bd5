#pragma once
// The drawing step of the frame: when the run has a display that shows every frame,
// presents the frame to it (building the frame lays the user interface out); otherwise
// lays the user interface out. Either way, once a frame.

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
