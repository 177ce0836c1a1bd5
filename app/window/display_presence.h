#pragma once
// Whether this session has a screen to open a window on.
//
// SDL falls back to an invisible offscreen video driver when neither X11 nor Wayland is
// there, so a window would "open" and the game would run unseen until killed. Without a
// display server the game says so instead; naming a video driver in SDL_VIDEODRIVER (a
// console's kmsdrm, say) still opens whatever that driver gives.

#include <string>

namespace piecewise {

// xDisplay, waylandDisplay, videoDriver: the environment's values (null when unset).
bool HasDisplay(const char* xDisplay, const char* waylandDisplay, const char* videoDriver,
                std::string* why);
bool HasDisplay(std::string* why);

}  // namespace piecewise
