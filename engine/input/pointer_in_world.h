#pragma once
// Where the pointer is in the world, as the main camera sees it: what a piece dragged by the
// finger follows. None when there is no main camera.

#include <optional>

#include "engine/math.h"

namespace engine {

std::optional<Vec2> PointerInWorld();

}  // namespace engine
