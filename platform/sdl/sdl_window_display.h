#pragma once
// The game's window: the frame letterboxed into whatever size the player gives it, on a
// hardware renderer where there is one. A screenshot is what the window shows, at the
// window's size. The game keeps its 1080 x 1920 canvas whatever the window's shape: a
// resize or F11 in the middle of a level then only rescales the picture, and never lays
// the board and its pieces out afresh under the player's finger (headless runs that want
// another shape ask for it with --size).

#include <memory>
#include <optional>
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

  // F11: the window borderless over the whole of its display, and back to the size and
  // place it had. Done by the window itself rather than asked of a window manager, so it
  // holds where there is none (a kiosk, a virtual display), where asking leaves the real
  // window as it was while SDL takes it for the display's size, and the game drew small in
  // a corner of a black frame.
  void ToggleFullScreen();
  bool IsFullScreen() const;
  // Every quad of the frames drawn from now on is added to *into, until asked with null.
  void RecordQuads(std::vector<DrawnQuad>* into) { frames_->RecordQuads(into); }

  // A window position (SDL's points, top-left origin) on the canvas (bottom-left origin).
  engine::Vec2 WindowToCanvas(int x, int y) const;
  Uint32 windowId() const { return SDL_GetWindowID(window_.get()); }

 private:
  engine::Vec2 OutputSize() const;
  // The output's size, with the renderer's viewport made to cover all of it.
  engine::Vec2 FrameSize();

  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<SdlFrameRenderer> frames_;
  engine::Vec2 canvas_;
  engine::DrawList list_;
  int sceneListener_ = 0;
  bool sceneChanged_ = false;         // the next frame is a new scene's first
  std::optional<SDL_Rect> windowed_;  // in full screen: where the window was, and its size
};

}  // namespace platform
