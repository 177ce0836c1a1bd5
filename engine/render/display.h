#pragma once
// Where frames go: a window, or an offscreen surface headless. Implemented by a platform
// backend and handed to the runtime as a service (Runtime::SetService<Display>).

#include <filesystem>
#include <string>

#include "engine/math.h"

namespace engine {

class Display {
 public:
  virtual ~Display() = default;
  // Pixel size of the reference canvas (portrait, 1080 x 1920 unless told otherwise).
  virtual Vec2 CanvasSize() const = 0;
  // Draws the current frame's draw list.
  virtual void Present() = 0;
  // A display that shows every frame (a window) is presented by the drawing system at the
  // end of each frame; one that does not (offscreen) draws only for screenshots.
  virtual bool PresentsEveryFrame() const { return false; }
  // Draws the current frame and writes it as PNG. False with a message on failure.
  virtual bool SaveScreenshot(const std::filesystem::path& file, std::string* error) = 0;
};

}  // namespace engine
