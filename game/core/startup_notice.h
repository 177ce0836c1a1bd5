#pragma once
// What the player sees when the start-up sequence had to stop: a plain full-screen panel
// that says what is missing, instead of an empty window or a crash. It stays across scene
// loads, above every other canvas.

#include <string>

#include "engine/scene/game_object.h"

namespace piecewise {

// Makes the object "StartupNotice" showing `text`; answers it.
engine::GameObject& ShowStartupNotice(const std::string& text);

}  // namespace piecewise
