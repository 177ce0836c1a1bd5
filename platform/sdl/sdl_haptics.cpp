/*
 * Plays one fixed rumble on a device that is searched for only when a vibration is asked for.
 * Vibrate uses the open device, or calls Find when there is none; if playing fails it calls Close,
 * so the next vibration searches again. At most one of the two device handles is set at a time.
 */
#include "platform/sdl/sdl_haptics.h"

#include <SDL.h>

#include "engine/log.h"

namespace platform {
namespace {

// One standard vibration: strong enough to feel, short enough not to annoy.
constexpr float kStrength = 0.6f;
constexpr Uint32 kMilliseconds = 150;

class SdlHaptics final : public engine::Haptics {
 public:
  SdlHaptics() {
    // SDL counts subsystem starts, so the destructor gives back just this one, and only if it
    // succeeded.
    subsystems_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    if (!subsystems_)
      engine::Log::Info(std::string("Haptics: no vibration on this machine (SDL: ") +
                        SDL_GetError() + ")");
  }
  ~SdlHaptics() override {
    // The device has to be closed while its subsystem is still running.
    Close();
    if (subsystems_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
  }
  // The handles are owned raw pointers; a copy would close them a second time.
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Vibrate() override {
    if (!subsystems_) return;
    if (!controller_ && !haptic_) Find();
    if (controller_) {
      // SDL takes motor strength as 0 to 65535, so 0.6 becomes 39321.
      const auto level = static_cast<Uint16>(kStrength * 0xFFFF);
      if (SDL_GameControllerRumble(controller_, level, level, kMilliseconds) == 0) return;
      Close();  // unplugged, or it lost its motors: look again next time
    } else if (haptic_) {
      if (SDL_HapticRumblePlay(haptic_, kStrength, kMilliseconds) == 0) return;
      Close();
    }
  }

 private:
  void Find() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_GameController* c = SDL_GameControllerOpen(i);
      if (c && SDL_GameControllerHasRumble(c)) {
        controller_ = c;
        engine::Log::Info(std::string("Haptics: rumbling through ") +
                          (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "a controller"));
      } else if (c) {
        SDL_GameControllerClose(c);
      }
    }
    // Haptic devices are tried only when no controller can rumble. SDL needs SDL_HapticRumbleInit
    // before a rumble can be played, so a device that fails it is closed and passed over.
    for (int i = 0; i < SDL_NumHaptics() && !controller_ && !haptic_; ++i) {
      SDL_Haptic* h = SDL_HapticOpen(i);
      if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
        haptic_ = h;
        engine::Log::Info("Haptics: rumbling through a haptic device");
      } else if (h) {
        SDL_HapticClose(h);
      }
    }
  }

  void Close() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (haptic_) SDL_HapticClose(haptic_);
    // Clearing both handles is what makes Vibrate search again, and lets Close run with nothing
    // open.
    controller_ = nullptr;
    haptic_ = nullptr;
  }

  bool subsystems_ = false;
  SDL_GameController* controller_ = nullptr;
  SDL_Haptic* haptic_ = nullptr;
};

}  // namespace

std::shared_ptr<engine::Haptics> CreateSdlHaptics() {
  return std::make_shared<SdlHaptics>();
}

}  // namespace platform
