#pragma once
// Writes a surface as an opaque RGB PNG with fast compression. SDL_image's writer
// compresses hard and takes about a tenth of a second for a full canvas; screenshots are
// taken between the steps of a script, so speed matters more than the last few kilobytes.

#include <SDL.h>

#include <filesystem>
#include <string>

namespace platform {

// Creates the folder; false with a message on failure.
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

}  // namespace platform
