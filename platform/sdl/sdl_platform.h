#pragma once
// The SDL backend: a window for play, an offscreen surface for headless screenshots, and
// the window's events as pointer input. Nothing of SDL leaks through this header.

#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/display.h"

namespace engine {
class Runtime;
}

namespace platform {

struct WindowOptions {
  std::string title = "Piecewise";
  int width = 540;   // window pixels; the canvas is letterboxed into it
  int height = 960;
};

// Opens the window. Null, with a one-line reason, when there is no display.
std::shared_ptr<engine::Display> CreateWindowDisplay(const WindowOptions& options, std::string* error);
// Draws the same frames into memory (headless runs, screenshots).
std::shared_ptr<engine::Display> CreateOffscreenDisplay(engine::Vec2 canvasSize);
// Reads the window's events and feeds the pointer. False once the player closed the window.
bool PumpWindowEvents(engine::Runtime& runtime);

}  // namespace platform
