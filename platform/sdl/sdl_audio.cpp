#include "platform/sdl/sdl_audio.h"

#include "engine/log.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_audio_output.h"

namespace platform {

std::shared_ptr<engine::AudioOutput> CreateSdlAudioOutput() {
  std::string error;
  if (auto output = SdlAudioOutput::Open("", error)) return output;
  static bool warned = false;
  if (!warned) {
    warned = true;
    engine::Log::Warning("No audio device (" + error + "); the game runs without sound");
  }
  return CreateSilentAudioOutput();
}

}  // namespace platform
