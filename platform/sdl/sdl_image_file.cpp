/*
 * Loads an image file into tightly packed RGBA bytes and looks up single pixels in them.
 * ReadImageFile converts whatever format was loaded, so At can count on four bytes per pixel.
 */
#include <SDL_image.h>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_platform.h"

namespace platform {

std::array<int, 4> ImagePixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // In an image 10 wide, the pixel at (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                  4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::optional<ImagePixels> ReadImageFile(const std::filesystem::path& file, std::string* error) {
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                         : nullptr);
  // Covers both a failed load and a failed conversion, as a null loaded leaves rgba null.
  if (!rgba) {
    if (error) *error = "cannot read " + file.string() + " (SDL: " + IMG_GetError() + ")";
    return std::nullopt;
  }
  ImagePixels out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < out.height; ++y) {
    // Steps by pitch, since surface rows may end in padding that the result leaves out.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + out.width * 4,
              out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 4);
  }
  SDL_UnlockSurface(rgba.get());
  return out;
}

}  // namespace platform
