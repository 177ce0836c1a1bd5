#pragma once
// Frames painted into memory by the soft painter: no display, no video subsystem, so it
// works on a machine with no screen at all. Screenshots are PNG files.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/sdl_frame_renderer.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

class SdlOffscreenDisplay : public engine::Display {
 public:
  // Null when SDL cannot make the surface.
  static std::shared_ptr<SdlOffscreenDisplay> Create(engine::Vec2 canvasSize, std::string* error);

  engine::Vec2 CanvasSize() const override { return canvas_; }
  void Present() override;
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) override;

  // Draws `list` as it is (tests and benchmarks).
  void Draw(const engine::DrawList& list);
  SDL_Surface* surface() const { return surface_.get(); }

  SdlOffscreenDisplay(engine::Vec2 canvas, SurfacePtr surface);

 private:
  engine::Vec2 canvas_;
  SurfacePtr surface_;
  SdlFrameRenderer frames_;
  engine::DrawList list_;
};

}  // namespace platform
