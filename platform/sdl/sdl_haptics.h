#pragma once
// Vibration on the desktop: a short rumble of the first game controller or haptic device
// that has one. Devices plugged in later are found at the next vibration; with none there,
// a vibration does nothing.

#include <memory>

#include "engine/haptics.h"

namespace platform {

std::shared_ptr<engine::Haptics> CreateSdlHaptics();

}  // namespace platform
