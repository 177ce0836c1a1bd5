/*
 * Fills the popup's controls from the stored settings and then passes the player's changes on to
 * SoundManager and PlayerData. Start keeps a fixed order: slider ranges, stored values set without
 * notifying, then listeners.
 */
#include "game/ui/settings_screen.h"

#include "game/audio/sound_manager.h"
#include "game/persistence/player_data.h"
#include "game/persistence/player_setting.h"
#include "game/ui/screen_access.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(pfb_Settings)

void pfb_Settings::Start() {
  for (engine::Slider* slider : {sliderMusic.get(), sliderSound.get()}) {
    if (!slider) continue;
    // The range is set before the value, so a stored volume of 1.5 already lies inside it.
    slider->SetMaxValue(kMaxVolume);
    slider->SetMinValue(0);
  }
  if (sliderSound) sliderSound->SetValueWithoutNotify(PlayerSetting::SoundVolume());
  if (sliderMusic) sliderMusic->SetValueWithoutNotify(PlayerSetting::MusicVolume());
  PlayerData* progress = Progress();
  if (tgVibration && tgVibration->toggle) {
    // Only a state of exactly 1 shows as on; with no player data the switch shows off.
    tgVibration->toggle->SetIsOnWithoutNotify(progress && progress->VibrateState() == 1);
    // The value was set silently, so the handle and background have to be moved by hand here.
    tgVibration->OnSwitch(tgVibration->toggle->isOn());
    tgVibration->toggle->onValueChanged.AddListener([](bool on) {
      // Looked up again at each change, so no pointer is kept that could go stale.
      if (PlayerData* store = Progress()) store->SetVibrateState(on ? 1 : 0);
    });
  }
  // Subscribed after the stored values are shown, so they are not echoed back.
  if (sliderSound) sliderSound->onValueChanged.AddListener([this](float v) { OnSoundChange(v); });
  if (sliderMusic) sliderMusic->onValueChanged.AddListener([this](float v) { OnMusicChange(v); });
  if (btnClose) btnClose->onClick.AddListener([this] { ActiveNormalPopup(false); });
}

void pfb_Settings::OnSoundChange(float value) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SoundVolumeChange(value);
}

void pfb_Settings::OnMusicChange(float value) {
  if (SoundManager* sound = SoundManager::Instance()) sound->MusicVolumeChange(value);
}

}  // namespace piecewise
