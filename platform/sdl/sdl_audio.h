#pragma once
// The windowed game's sound. Nothing of SDL leaks through this header.

#include <memory>

#include "engine/audio/audio_output.h"

namespace platform {

// Sound on the machine's audio device. Without one the game still runs: the silent output
// stands in (same timing, no sound) and a warning is logged once per process.
std::shared_ptr<engine::AudioOutput> CreateSdlAudioOutput();

}  // namespace platform
