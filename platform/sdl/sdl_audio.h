#pragma once
// The windowed game's sound. Nothing of SDL leaks through this header.

#include <memory>

#include "engine/audio/audio_output.h"

namespace platform {

// Sound on the machine's audio device. Without one the game still runs: the silent output
// stands in (same timing, no sound) and a warning is logged once per process.
std::shared_ptr<engine::AudioOutput> CreateSdlAudioOutput();

// The same, with the device opened on a thread of its own: the game hears nothing for the
// first frames (the silent output keeps the time meanwhile) but does not wait for it.
std::shared_ptr<engine::AudioOutput> OpenSdlAudioInBackground();

}  // namespace platform
