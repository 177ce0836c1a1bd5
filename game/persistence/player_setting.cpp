/*
 * Reads and writes two volumes and a shake flag directly in the current runtime's store, so a
 * runtime must exist before those calls. The two device queries return constants and need none.
 */
#include "game/persistence/player_setting.h"

#include "engine/runtime.h"
#include "engine/store/key_value_store.h"

namespace piecewise {
namespace {

constexpr const char* kSoundVolume = "sound_volume";
constexpr const char* kMusicVolume = "music_volume";
constexpr const char* kCanShake = "CanShake";
constexpr float kDefaultVolume = 1.0f;

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().store();
}

}  // namespace

float PlayerSetting::SoundVolume() {
  return static_cast<float>(Store().GetFloat(kSoundVolume, kDefaultVolume));
}
void PlayerSetting::SetSoundVolume(float value) {
  // Stored without clamping; keeping the value in range is up to the caller.
  Store().SetFloat(kSoundVolume, value);
}

float PlayerSetting::MusicVolume() {
  return static_cast<float>(Store().GetFloat(kMusicVolume, kDefaultVolume));
}
void PlayerSetting::SetMusicVolume(float value) {
  Store().SetFloat(kMusicVolume, value);
}

bool PlayerSetting::CanShake() {
  // Any stored integer other than 0, not just 1, forbids shaking.
  return Store().GetInt(kCanShake, 0) == 0;
}
void PlayerSetting::SetCanShake(bool value) {
  Store().SetInt(kCanShake, value ? 0 : 1);
}

float PlayerSetting::DeviceVolume() {
  return 1.0f;
}

bool PlayerSetting::DeviceMuteState() {
  return false;
}

}  // namespace piecewise
