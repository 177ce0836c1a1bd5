/*
 * Chooses between the SDL output and the silent one. One function opens the device before
 * returning and falls back if that fails; the other hands a silent output and an opening callback
 * to engine::AudioWhileOpening.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "engine/audio/audio_while_opening.h"
#include "engine/log.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_audio_output.h"

namespace platform {

namespace {

void WarnOnce(const std::string& error) {
  // Shared by both ways of opening, so a failure in one also uses up the warning of the other.
  static bool warned = false;
  if (!warned) {
    warned = true;
    engine::Log::Warning("No audio device (" + error + "); the game runs without sound");
  }
}

}  // namespace

std::shared_ptr<engine::AudioOutput> CreateSdlAudioOutput() {
  std::string error;
  if (auto output = SdlAudioOutput::Open("", error)) return output;
  WarnOnce(error);
  return CreateSilentAudioOutput();
}

std::shared_ptr<engine::AudioOutput> OpenSdlAudioInBackground() {
  return std::make_shared<engine::AudioWhileOpening>(
      CreateSilentAudioOutput(),
      []() -> std::shared_ptr<engine::AudioOutput> {
        std::string error;
        if (auto output = SdlAudioOutput::Open("", error)) return output;
        WarnOnce(error);
        // Null instead of a silent output, since one was already passed in above.
        return nullptr;
      },
      // SDL keeps its error text per thread, and frees it only for threads it made itself.
      [] { SDL_TLSCleanup(); });
}

}  // namespace platform
