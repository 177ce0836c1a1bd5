#pragma once
// The player's audio levels, kept in the persistent key-value store, and two read-only views
// of the device's own audio state. Nothing is cached: every read asks the store or the
// device, every write goes straight to the store.
//
// The volumes are stored exactly as the settings sliders deliver them (0 to 2, with 1 the
// sounds as recorded and 2 twice as loud).

namespace piecewise {

class PlayerSetting {
 public:
  PlayerSetting() = delete;

  // Effect volume, 1.0 when never set.
  static float SoundVolume();
  static void SetSoundVolume(float value);
  // Music volume, 1.0 when never set.
  static float MusicVolume();
  static void SetMusicVolume(float value);

  // Whether shaking is allowed: true while the stored integer is 0 (also when absent).
  // Setting true stores 0 and false stores 1, so that the flag reads back what was set.
  static bool CanShake();
  static void SetCanShake(bool value);

  // The device's music-stream volume index. Only an Android device has one to report; on
  // every other platform (and on any failure) the answer is 1.0.
  static float DeviceVolume();
  // Whether the device silences the game's audio output; no platform here can, so false.
  static bool DeviceMuteState();
};

}  // namespace piecewise
