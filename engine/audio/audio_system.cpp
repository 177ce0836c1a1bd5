/*
 * Gives sources their channels and turns their calls into output calls and log entries. A source
 * attaches when woken or at its first accepted play, whichever comes first, and keeps that channel
 * until it is destroyed. The playing state lives in the source: Play and Stop set it, and EndFrame
 * clears it once the output reports silence.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/dump_sections.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {

// After drawing: nothing later in the frame can change what plays.
ENGINE_REGISTER_SYSTEM(AudioSystem, 900)

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {
  // The log outlives a runtime, so requests of an earlier run are dropped here.
  AudioLog::Clear();
  // Every run lists its sound requests in the state dump, in the window as headless,
  // unless a module has registered a "sounds" section of its own.
  DumpSections::AddIfMissing("sounds", [] { return AudioLog::ToJson(); });
}

AudioOutput* AudioSystem::output() const {
  return runtime_.service<AudioOutput>();
}

// Does nothing for a source that has a channel. Otherwise takes the lowest free one: with channels
// 0 and 2 owned and 1 emptied, the next source gets 1; with none free, the list grows by one.
void AudioSystem::Attach(AudioSource& source) {
  if (source.channel_ >= 0) return;
  int channel = 0;
  while (channel < channelCount() && channels_[channel]) ++channel;
  if (channel == channelCount()) channels_.emplace_back();
  channels_[channel] = Ref<AudioSource>(&source);
  source.channel_ = channel;
  if (auto* out = output()) out->ReserveChannels(channelCount());
}

void AudioSystem::Play(AudioSource& source) {
  if (!source.isActiveAndEnabled()) {
    Log::Warning("Cannot play the audio source on " + World::PathOf(source.gameObject()) +
                 ": it is disabled or its object is inactive");
    return;
  }
  Attach(source);
  // Recorded before the output and clip are checked, so a run without sound logs the same request.
  // A refused play on an inactive source is not logged.
  Record(source, true);
  AudioOutput* out = output();
  if (!out || !source.clip_) {
    // Nothing to hear, but a Play still ends whatever the source was playing.
    if (out && source.playing_) out->Stop(source.channel_);
    source.playing_ = false;
    return;
  }
  // Attach reserves only when it hands out a channel, and there may have been no output at that
  // moment.
  out->ReserveChannels(channelCount());
  out->Play(source.channel_, source.clip_, source.EffectiveVolume(), source.loop_);
  source.playing_ = true;
  // Kept apart from loop_, which may change while this sound goes on.
  source.playingLoop_ = source.loop_;
  source.startedAt_ = Time::realtimeSinceStartup();
}

void AudioSystem::Stop(AudioSource& source, StopCause cause) {
  // An internal stop of a silent source ends here; a requested one is logged and forwarded even
  // when nothing plays.
  if (cause == StopCause::Internal && !source.playing_) return;
  if (cause == StopCause::Request) Record(source, false);
  AudioOutput* out = output();
  if (out && source.channel_ >= 0) out->Stop(source.channel_);
  source.playing_ = false;
}

void AudioSystem::ApplyVolume(AudioSource& source) {
  AudioOutput* out = output();
  // A silent source needs no call, because Play passes the volume current at that time.
  if (out && source.playing_) out->SetVolume(source.channel_, source.EffectiveVolume());
}

void AudioSystem::Record(const AudioSource& source, bool play) const {
  // Logs the volume as set, with mute beside it, not the effective volume.
  AudioLog::Add({play ? AudioRequest::Kind::Play : AudioRequest::Kind::Stop, source.clip_.name(),
                 World::PathOf(source.gameObject()), source.loop_, source.volume_, source.mute_,
                 Time::frameCount()});
}

Json AudioSystem::Playing() const {
  Json out = Json::array();
  for (const auto& ref : channels_) {
    const AudioSource* s = ref.get();
    if (!s || !s->playing_) continue;
    out.push_back({{"source", World::PathOf(s->gameObject())},
                   {"clip", s->clip_.name()},
                   {"time", s->time()},
                   {"loop", s->playingLoop_},
                   {"volume", s->volume_},
                   {"mute", s->mute_}});
  }
  return out;
}

void AudioSystem::EndFrame() {
  AudioOutput* out = output();
  for (const auto& ref : channels_) {
    AudioSource* s = ref.get();
    if (s && s->playing_ && (!out || !out->IsPlaying(s->channel_))) s->playing_ = false;
  }
}

// Silences the channel before freeing its slot, as the next source to attach may be given the same
// number. This stop is not logged.
void AudioSystem::OnComponentDestroyed(Component& component) {
  auto* source = dynamic_cast<AudioSource*>(&component);
  if (!source || source->channel_ < 0) return;
  if (source->playing_)
    if (auto* out = output()) out->Stop(source->channel_);
  source->playing_ = false;
  if (source->channel_ < channelCount()) channels_[source->channel_] = nullptr;
}

}  // namespace engine
