/*
 * Creates the silent output, so callers depend only on the engine's AudioOutput interface.
 */
#include "platform/headless/silent_audio.h"

#include "platform/headless/silent_audio_output.h"

namespace platform {

std::shared_ptr<engine::AudioOutput> CreateSilentAudioOutput() {
  return std::make_shared<SilentAudioOutput>();
}

}  // namespace platform
