/*
 * Decides from three environment values whether a window can be shown: the shorter overload reads
 * them and the longer one tests them.
 */
#include "app/window/display_presence.h"

#include <cstdlib>

namespace piecewise {
namespace {
// A variable that is present but blank counts as unset, just like null.
bool Set(const char* value) {
  return value && *value;
}
}  // namespace

bool HasDisplay(const char* xDisplay, const char* waylandDisplay, const char* videoDriver,
                std::string* why) {
  if (Set(xDisplay) || Set(waylandDisplay) || Set(videoDriver)) return true;
  if (why) *why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return false;
}

bool HasDisplay(std::string* why) {
  return HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                    std::getenv("SDL_VIDEODRIVER"), why);
}

}  // namespace piecewise
