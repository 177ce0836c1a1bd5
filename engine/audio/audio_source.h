#pragma once
// A player of one clip on its object. Each source owns one mixer channel, so playing it
// again restarts its own sound without cutting anyone else's. isPlaying reads the mixer
// once per frame, so game code sees one answer for the whole frame.

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class AudioSource final : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.template AddProperty<AudioClip>(
        "clip", [](const Self& s) { return s.clip(); },
        [](Self& s, const AudioClip& c) { s.SetClip(c); });
    f.template AddProperty<float>(
        "volume", [](const Self& s) { return s.volume(); },
        [](Self& s, const float& v) { s.SetVolume(v); });
    f.template AddProperty<bool>(
        "loop", [](const Self& s) { return s.loop(); },
        [](Self& s, const bool& on) { s.SetLoop(on); });
    f.template AddProperty<bool>(
        "mute", [](const Self& s) { return s.mute(); },
        [](Self& s, const bool& on) { s.SetMute(on); });
    f.Add("playOnAwake", &Self::playOnAwake);
  }

  // Plays the clip each time the source is enabled.
  bool playOnAwake = false;

  const AudioClip& clip() const { return clip_; }
  // A new clip silences the old one.
  void SetClip(AudioClip clip);
  float volume() const { return volume_; }
  // Kept within 0..AudioOutput::kMaxVolume (above 1 is louder than the clip); a playing
  // sound follows at once.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  // Read when the clip starts: a sound already playing keeps the looping it started with.
  void SetLoop(bool on) { loop_ = on; }
  bool mute() const { return mute_; }
  // Silences the sound without stopping it; it keeps its place.
  void SetMute(bool on);

  // Starts the clip from its beginning (again, if it was playing). A source without a
  // clip, or on an inactive object, plays nothing.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the sound that is playing; 0 when nothing plays.
  double time() const;
  // The mixer channel this source owns; -1 until it has been woken.
  int channel() const { return channel_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  AudioClip clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;

  int channel_ = -1;
  bool playing_ = false;
  bool playingLoop_ = false;
  double startedAt_ = 0;  // real time, like the mixer: the time scale does not slow sound
};

}  // namespace engine
