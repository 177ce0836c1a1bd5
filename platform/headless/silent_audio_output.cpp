/*
 * Keeps a start time and a length per channel instead of mixing anything: Play looks up the clip's
 * length and stamps the clock, and IsPlaying compares the time elapsed since then, so nothing has
 * to tick between calls. Lengths come from LoadClip, which caches by file path what Measure finds.
 * Measure tries the cheap sources first, the WAV header and then the Ogg pages, before it falls
 * back to a full decode.
 */
#include "platform/headless/silent_audio_output.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/log.h"
#include "engine/time/time.h"
#include "platform/headless/clip_length.h"
#include "platform/sdl/sdl_audio_device.h"

namespace platform {
namespace {
// Virtual frames add up 1/60 s in floating point; a clip of exactly 30 frames must still
// end on the 30th.
constexpr double kEndTolerance = 1e-6;

double Now() {
  return engine::Time::realtimeSinceStartup();
}

bool StartsWithRiff(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && std::string(magic, 4) == "RIFF";
}
}  // namespace

SilentAudioOutput::SilentAudioOutput() = default;
SilentAudioOutput::~SilentAudioOutput() = default;

std::optional<double> SilentAudioOutput::LoadClip(const std::filesystem::path& file,
                                                  std::string& error) {
  auto key = file.string();
  // Failed measurements are not cached, so a file that failed is tried again on the next call.
  if (auto it = lengths_.find(key); it != lengths_.end()) return it->second;
  auto length = Measure(file, error);
  if (length) lengths_.emplace(key, *length);
  return length;
}

std::optional<double> SilentAudioOutput::Measure(const std::filesystem::path& file,
                                                 std::string& error) {
  if (StartsWithRiff(file)) return WavFileSeconds(file, error);
  // The Ogg reason is dropped: not being Vorbis is no failure yet, and the decoder below supplies
  // the error if it fails too.
  std::string notVorbis;
  if (auto seconds = OggVorbisFileSeconds(file, notVorbis)) return seconds;
  if (!decoder_) {
    std::string why;
    decoder_ = SdlAudioDevice::Acquire("dummy", why);
    if (!decoder_) {
      error = "no decoder to read it (" + why + ")";
      return std::nullopt;
    }
  }
  MixChunk chunk = decoder_->Load(file, error);
  if (!chunk) return std::nullopt;
  return decoder_->SecondsOf(*chunk);
}

void SilentAudioOutput::ReserveChannels(int count) {
  // The list grows but does not shrink, so sounds on existing channels keep their state.
  if (count > channelCount()) channels_.resize(static_cast<std::size_t>(count));
}

void SilentAudioOutput::Play(int channel, const engine::AudioClip& clip, float volume, bool loop) {
  if (!Valid(channel)) return;
  std::string error;
  auto length = LoadClip(clip.file(), error);
  if (!length) {
    engine::Log::Warning("Sound \"" + clip.name() + "\" cannot be played: " + error);
    return;
  }
  // Replaces whatever the channel was playing. A clip whose length is unknown returned above,
  // leaving the earlier sound untouched.
  channels_[channel] = Channel{*length, Now(), std::clamp(volume, 0.0f, kMaxVolume), loop, true};
}

void SilentAudioOutput::Stop(int channel) {
  if (Valid(channel)) channels_[channel].active = false;
}

void SilentAudioOutput::SetVolume(int channel, float volume) {
  if (Valid(channel)) channels_[channel].volume = std::clamp(volume, 0.0f, kMaxVolume);
}

bool SilentAudioOutput::IsPlaying(int channel) const {
  if (!Valid(channel) || !channels_[channel].active) return false;
  const Channel& c = channels_[channel];
  // A 0.5 s clip ends once 0.499999 s have passed, so 30 additions of 1/60 that land just under
  // 0.5 still finish it.
  return c.loop || Now() - c.startedAt + kEndTolerance < c.length;
}

float SilentAudioOutput::ChannelVolume(int channel) const {
  return Valid(channel) ? channels_[channel].volume : 0.0f;
}

}  // namespace platform
