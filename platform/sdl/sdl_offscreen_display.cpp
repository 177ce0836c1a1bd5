/*
 * Keeps one surface in memory and paints frames into it. Present builds the draw list for the
 * canvas and paints it; SaveScreenshot does the same and then writes the surface as a PNG.
 */
#include "platform/sdl/sdl_offscreen_display.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "platform/sdl/sdl_png_writer.h"

namespace platform {

std::shared_ptr<SdlOffscreenDisplay> SdlOffscreenDisplay::Create(engine::Vec2 canvasSize,
                                                                 std::string* error) {
  int w = static_cast<int>(std::lround(canvasSize.x)),
      h = static_cast<int>(std::lround(canvasSize.y));
  if (w <= 0 || h <= 0) {
    if (error) *error = "offscreen display needs a positive size";
    return nullptr;
  }
  // The format is the one the painting constructor of SdlFrameRenderer asks for.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    if (error)
      *error = std::string("cannot make an offscreen surface (SDL: ") + SDL_GetError() + ")";
    return nullptr;
  }
  // The canvas takes the rounded size, so it matches the surface and a list of that size is drawn
  // at scale 1.
  return std::make_shared<SdlOffscreenDisplay>(
      engine::Vec2{static_cast<float>(w), static_cast<float>(h)}, std::move(surface));
}

// frames_ keeps a pointer to the surface, so surface_ must stay declared before it.
SdlOffscreenDisplay::SdlOffscreenDisplay(engine::Vec2 canvas, SurfacePtr surface)
    : canvas_(canvas), surface_(std::move(surface)), frames_(surface_.get()) {
  engine::Camera::SetScreenSize(canvas_);
}

void SdlOffscreenDisplay::Draw(const engine::DrawList& list) {
  frames_.Draw(list, {static_cast<float>(surface_->w), static_cast<float>(surface_->h)});
}

void SdlOffscreenDisplay::Present() {
  engine::BuildFrame(list_, canvas_);
  Draw(list_);
}

bool SdlOffscreenDisplay::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  // Repaints first, so the file shows the frame as built now, not a list given to Draw earlier.
  Present();
  return WritePng(surface_.get(), file, error);
}

}  // namespace platform
