#pragma once
// The SDL backend: a window for play, an offscreen surface for headless screenshots, and
// the window's events as pointer input. Nothing of SDL leaks through this header.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/display.h"

namespace engine {
class Runtime;
}

namespace platform {

struct WindowOptions {
  std::string title = "Piecewise";
  int width = 540;  // window pixels; the canvas is letterboxed into it
  int height = 960;
};

// Opens the window. Null, with a one-line reason, when there is no display.
std::shared_ptr<engine::Display> CreateWindowDisplay(const WindowOptions& options,
                                                     std::string* error);
// Draws the same frames into memory (headless runs, screenshots).
std::shared_ptr<engine::Display> CreateOffscreenDisplay(engine::Vec2 canvasSize);
// Reads the window's events: the mouse as the pointer (unless a script drives the pointer),
// and keys (F11 switches a window to full screen as it draws the frame). False once the player
// closed the window.
bool PumpWindowEvents(engine::Runtime& runtime, bool feedPointer = true);
// Whether a window display covers the whole screen (false for any other display).
bool IsFullScreen(const engine::Display& display);

// One quad as the window drew it, in output pixels (top-left origin), for a measurement to
// draw the very same quads with SDL alone.
struct DrawnQuad {
  std::filesystem::path file;  // the picture; empty for a texture the game made (text, white)
  int textureWidth = 0, textureHeight = 0;
  std::array<int, 4> source{};     // x, y, w, h in texture pixels
  std::array<float, 4> rect{};     // x, y, w, h before turning, about its centre
  double angle = 0;                // degrees, clockwise
  bool mirrored = false;           // upside down (a vertical flip)
  std::array<std::uint8_t, 4> tint{};  // r, g, b, a
};
// The quads the window draws in its next frame go into *into (none for a display that is
// not a window). Asked again with null, it stops.
void RecordWindowQuads(engine::Display& display, std::vector<DrawnQuad>* into);

// An image file's pixels, RGBA 8 bits each, rows from the top (checking screenshots).
struct ImagePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // Channels 0..255 of the pixel at x, y from the top-left; zero outside the image.
  std::array<int, 4> At(int x, int y) const;
};
std::optional<ImagePixels> ReadImageFile(const std::filesystem::path& file, std::string* error);

}  // namespace platform
