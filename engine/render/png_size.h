#pragma once
// The pixel size of a PNG file, read from its header. Sizes are all the engine needs of an
// image (layout, colliders, world sizes); the pixels themselves are decoded by the drawing
// backend, so a headless run never has to.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// None, with the reason in *error, when the file is missing or is not a PNG.
std::optional<PixelSize> ReadPngSize(const std::filesystem::path& file, std::string* error);

}  // namespace engine
