#pragma once
// Plays every sound of the game from one authored table. Each entry gets an audio player of
// its own when the manager wakes, so different sounds can play together while one sound
// never overlaps itself: asking for a sound that is still playing leaves it alone.
//
// Effects and music have separate volumes. The stored volumes are applied as soon as the
// players exist, so a player who turned the effects down does not hear them at full volume
// after a restart. Reached as SoundManager::Instance(); the boot scene keeps its object for
// the whole run.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/audio/sound_audio_clip.h"
#include "game/audio/sound_name.h"
#include "game/core/mono_singleton.h"

namespace piecewise {

class SoundManager : public MonoSingleton<SoundManager> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("SoundProcessor", &Self::SoundProcessor)
        .Add("BackgroundProcessor", &Self::BackgroundProcessor)
        .Add("AudioClips", &Self::AudioClips);
  }

  // Registers, then gives every entry its own player with the entry's clip and the stored
  // volume of its group.
  void Awake() override;
  // The background music, unless something already started it.
  void Start() override;

  // Starts every entry named `type` that is not already playing. `isContinue` is unused.
  void PlayAudioClip(SoundName type, bool isContinue = false);
  // Like PlayAudioClip, but switches looping on first; a playing entry is not touched.
  void PlayLoop(SoundName type);
  void StopSound(SoundName type);
  // The clip of the first entry named `_type`; empty when there is none.
  engine::AudioClip getAudioClip(SoundName _type) const;

  // Set the players of one group and store the value as given (the sliders send 0..2;
  // above 1 a player is louder than its clip).
  void SoundVolumeChange(float value);
  void MusicVolumeChange(float value);

  // Mute switches of the two authored players only.
  void SwitchMusic(bool b);
  void SwitchSound(bool b);

  // Authored.
  engine::Ref<engine::AudioSource> SoundProcessor;
  engine::Ref<engine::AudioSource> BackgroundProcessor;
  std::vector<SoundAudioClip> AudioClips;

 private:
  void MakePlayers();
  void ApplyStoredVolumes();
  void SetGroupVolume(SoundType group, float value);
};

}  // namespace piecewise
