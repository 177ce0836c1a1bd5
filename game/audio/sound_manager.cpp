#include "game/audio/sound_manager.h"

#include "engine/ui/button.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/persistence/player_setting.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(SoundManager)

void SoundManager::Awake() {
  // Registration comes first so that a duplicate manager goes away without leaving a set
  // of players behind on its object.
  MonoSingleton<SoundManager>::Awake();
  if (IsDestroyed()) return;
  MakePlayers();
  ApplyStoredVolumes();
  // Every button of every screen and popup clicks through this one feedback.
  engine::Ref<SoundManager> self = this;
  engine::Button::SetClickFeedback([self] {
    if (self) self->PlayAudioClip(SoundName::UICLICK);
  });
}

void SoundManager::Start() {
  PlayLoop(SoundName::GAMEBGM);
}

void SoundManager::MakePlayers() {
  for (SoundAudioClip& entry : AudioClips) {
    engine::AudioSource* player = gameObject().AddComponent<engine::AudioSource>();
    player->SetClip(entry.clip);
    entry.audioSource = player;
  }
}

void SoundManager::ApplyStoredVolumes() {
  SetGroupVolume(SoundType::SFX, PlayerSetting::SoundVolume());
  SetGroupVolume(SoundType::MUSIC, PlayerSetting::MusicVolume());
}

void SoundManager::SetGroupVolume(SoundType group, float value) {
  for (SoundAudioClip& entry : AudioClips)
    if (entry.soundType == group && entry.audioSource) entry.audioSource->SetVolume(value);
}

// The walks below read the table's length afresh at every step: a sound started from here
// may run code that changes the table.
void SoundManager::PlayAudioClip(SoundName type, bool /*isContinue*/) {
  for (std::size_t i = 0; i < AudioClips.size(); ++i) {
    engine::AudioSource* player = AudioClips[i].audioSource.get();
    if (AudioClips[i].soundName == type && player && !player->isPlaying()) player->Play();
  }
}

void SoundManager::PlayLoop(SoundName type) {
  for (std::size_t i = 0; i < AudioClips.size(); ++i) {
    engine::AudioSource* player = AudioClips[i].audioSource.get();
    if (AudioClips[i].soundName != type || !player || player->isPlaying()) continue;
    player->SetLoop(true);
    player->Play();
  }
}

void SoundManager::StopSound(SoundName type) {
  for (std::size_t i = 0; i < AudioClips.size(); ++i) {
    engine::AudioSource* player = AudioClips[i].audioSource.get();
    if (AudioClips[i].soundName == type && player && player->isPlaying()) player->Stop();
  }
}

engine::AudioClip SoundManager::getAudioClip(SoundName _type) const {
  for (const SoundAudioClip& entry : AudioClips)
    if (entry.soundName == _type) return entry.clip;
  return {};
}

void SoundManager::SoundVolumeChange(float value) {
  SetGroupVolume(SoundType::SFX, value);
  PlayerSetting::SetSoundVolume(value);
}

void SoundManager::MusicVolumeChange(float value) {
  SetGroupVolume(SoundType::MUSIC, value);
  PlayerSetting::SetMusicVolume(value);
}

void SoundManager::SwitchMusic(bool b) {
  if (BackgroundProcessor) BackgroundProcessor->SetMute(!b);
}

void SoundManager::SwitchSound(bool b) {
  EventHandler::ExecuteEvent(EventID::m_change_sound_state);
  if (SoundProcessor) SoundProcessor->SetMute(!b);
}

}  // namespace piecewise
