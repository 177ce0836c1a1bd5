#pragma once
// One entry of the sound manager's table: the name callers ask for, its volume group, the
// clip, and the player the manager makes for the entry when it wakes.
//
// In files: {"soundName": "CORRECT", "soundType": "SFX", "clip": "correct"}. The clip may
// be null or left out (the entry then plays nothing); the player is never authored.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/ref.h"
#include "game/audio/sound_name.h"

namespace piecewise {

struct SoundAudioClip {
  SoundName soundName = SoundName::CANPUTDOWN;
  SoundType soundType = SoundType::SFX;
  engine::AudioClip clip;
  engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace piecewise

namespace engine {

template <>
struct FieldCodec<piecewise::SoundAudioClip> {
  static Json Save(const piecewise::SoundAudioClip& entry, const SaveContext& ctx);
  static bool Load(const Json& j, piecewise::SoundAudioClip& entry, LoadContext& ctx);
};

}  // namespace engine
