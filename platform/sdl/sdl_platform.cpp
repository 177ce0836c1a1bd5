#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/sdl/sdl_offscreen_display.h"
#include "platform/sdl/sdl_window_display.h"

namespace platform {
namespace {

// The pointer as the window last reported it. A click shorter than a frame (press and
// release in one batch of events) is held for one frame, so the game still sees it.
struct Pointer {
  engine::Vec2 position{};
  bool held = false;
  bool releaseNextFrame = false;
};

Pointer& ThePointer() {
  static Pointer pointer;
  return pointer;
}

}  // namespace

std::shared_ptr<engine::Display> CreateWindowDisplay(const WindowOptions& options,
                                                     std::string* error) {
  return SdlWindowDisplay::Create(options, error);
}

std::shared_ptr<engine::Display> CreateOffscreenDisplay(engine::Vec2 canvasSize) {
  std::string error;
  auto display = SdlOffscreenDisplay::Create(canvasSize, &error);
  if (!display) engine::Log::Error(error);
  return display;
}

bool IsFullScreen(const engine::Display& display) {
  const auto* window = dynamic_cast<const SdlWindowDisplay*>(&display);
  return window && window->IsFullScreen();
}

void RecordWindowQuads(engine::Display& display, std::vector<DrawnQuad>* into) {
  if (auto* window = dynamic_cast<SdlWindowDisplay*>(&display)) window->RecordQuads(into);
}

bool PumpWindowEvents(engine::Runtime& runtime, bool feedPointer) {
  auto* window = dynamic_cast<SdlWindowDisplay*>(runtime.service<engine::Display>());
  Pointer& p = ThePointer();
  if (p.releaseNextFrame) {
    p.held = false;
    p.releaseNextFrame = false;
  }
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        // A resize needs nothing here: every frame is fitted to the output's current size.
        break;
      case SDL_MOUSEMOTION:
        if (window) p.position = window->WindowToCanvas(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (window) p.position = window->WindowToCanvas(e.button.x, e.button.y);
        p.held = true;
        p.releaseNextFrame = false;
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (window) p.position = window->WindowToCanvas(e.button.x, e.button.y);
        // Released in the same batch as it was pressed: let the press show for a frame.
        if (p.held && !engine::Input::GetMouseButton())
          p.releaseNextFrame = true;
        else
          p.held = false;
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE) engine::Input::FeedKeyDown(engine::Key::Escape);
        if (e.key.keysym.sym == SDLK_F11) engine::Input::FeedKeyDown(engine::Key::F11);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          engine::Input::FeedKeyDown(engine::Key::Enter);
        if (e.key.keysym.sym > 0 && e.key.keysym.sym < 128)
          engine::Input::FeedKeyDown(static_cast<char>(e.key.keysym.sym));
        break;
      default:
        break;
    }
  }
  if (feedPointer) engine::Input::Feed(p.position, p.held);
  return open;
}

}  // namespace platform
