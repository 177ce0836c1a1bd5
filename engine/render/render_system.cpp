#include "engine/render/render_system.h"

#include "engine/render/display.h"
#include "engine/runtime.h"
#include "engine/ui/ui_layout.h"

namespace engine {

// Late in every phase: drawing comes after everything else of the frame.
ENGINE_REGISTER_SYSTEM(RenderSystem, 1000)

// A display that shows every frame lays the interface out as it builds the frame; without
// one the layout still runs, so that what the frame left is laid out for the state dump
// and for screenshots.
void RenderSystem::EndFrame() {
  if (Display* display = runtime_.service<Display>(); display && display->PresentsEveryFrame())
    display->Present();
  else
    LayOutUserInterface(runtime_.world());
}

}  // namespace engine
