#include "engine/render/render_system.h"

#include "engine/render/display.h"
#include "engine/runtime.h"
#include "engine/ui/ui_layout.h"

namespace engine {

// Late in every phase: drawing comes after everything else of the frame.
ENGINE_REGISTER_SYSTEM(RenderSystem, 1000)

void RenderSystem::EndFrame() {
  LayOutUserInterface(runtime_.world());
  if (Display* display = runtime_.service<Display>(); display && display->PresentsEveryFrame())
    display->Present();
}

}  // namespace engine
