#pragma once
// Sound for runs without a speaker: headless scripts, tests, and machines with no audio
// device. Clips keep their lengths; nothing is heard.

#include <memory>

#include "engine/audio/audio_output.h"

namespace platform {

std::shared_ptr<engine::AudioOutput> CreateSilentAudioOutput();

}  // namespace platform
