/*
 * Holds one source's settings and playback state and leaves the mixer to AudioSystem, which as a
 * friend updates the channel, the playing flags and the start time. Without a running game or an
 * audio system, settings are still stored but play and stop do nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime.h"
#include "engine/time/time.h"

namespace engine {
namespace {
AudioSystem* Audio() {
  return Runtime::HasCurrent() ? Runtime::Current().system<AudioSystem>() : nullptr;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(AudioSource)

void AudioSource::SetClip(AudioClip clip) {
  // Setting the clip it already has must not cut off the sound.
  if (clip == clip_) return;
  if (playing_)
    if (auto* audio = Audio()) audio->Stop(*this, AudioSystem::StopCause::Internal);
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // std::clamp would let NaN through, since its comparisons with NaN are false.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, AudioOutput::kMaxVolume);
  if (auto* audio = Audio()) audio->ApplyVolume(*this);
}

void AudioSource::SetMute(bool on) {
  mute_ = on;
  if (auto* audio = Audio()) audio->ApplyVolume(*this);
}

void AudioSource::Play() {
  if (auto* audio = Audio()) audio->Play(*this);
}

void AudioSource::Stop() {
  if (auto* audio = Audio()) audio->Stop(*this, AudioSystem::StopCause::Request);
}

double AudioSource::time() const {
  if (!playing_) return 0;
  double elapsed = std::max(0.0, Time::realtimeSinceStartup() - startedAt_);
  double length = clip_.length();
  if (length <= 0) return 0;
  // Five seconds into a two-second clip this gives 1 when looping; otherwise 2, until the system's
  // EndFrame clears playing_.
  return playingLoop_ ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

void AudioSource::Awake() {
  if (auto* audio = Audio()) audio->Attach(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  if (auto* audio = Audio()) audio->Stop(*this, AudioSystem::StopCause::Internal);
}

}  // namespace engine
