#pragma once
// The game's window: the frame letterboxed into whatever size the player gives it, on a
// hardware renderer where there is one. A screenshot is what the window shows, at the
// window's size.

#include <memory>
#include <string>

#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/sdl_frame_renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_platform.h"

namespace platform {

class SdlWindowDisplay : public engine::Display {
 public:
  static std::shared_ptr<SdlWindowDisplay> Create(const WindowOptions& options, std::string* error);
  SdlWindowDisplay(WindowPtr window, RendererPtr renderer, engine::Vec2 canvas);
  ~SdlWindowDisplay() override;

  engine::Vec2 CanvasSize() const override { return canvas_; }
  void Present() override;
  bool PresentsEveryFrame() const override { return true; }
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) override;

  // F11: full screen on the desktop's own resolution, and back to the window.
  void ToggleFullScreen();
  bool IsFullScreen() const;

  // A window position (SDL's points, top-left origin) on the canvas (bottom-left origin).
  engine::Vec2 WindowToCanvas(int x, int y) const;
  Uint32 windowId() const { return SDL_GetWindowID(window_.get()); }

 private:
  engine::Vec2 OutputSize() const;

  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<SdlFrameRenderer> frames_;
  engine::Vec2 canvas_;
  engine::DrawList list_;
  int sceneListener_ = 0;
  bool sceneChanged_ = false;  // the next frame is a new scene's first
};

}  // namespace platform
