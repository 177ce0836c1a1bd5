#pragma once
// PNG in memory through SDL_image.

#include <memory>

#include "engine/render/image_codec.h"

namespace platform {

std::shared_ptr<engine::ImageCodec> CreateSdlImageCodec();

}  // namespace platform
