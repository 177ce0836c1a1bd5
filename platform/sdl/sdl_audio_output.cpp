/*
 * Plays decoded clips on mixer channels and reaches volumes above 1 through the device's gain.
 * LoadClip decodes a file into the chunk cache, Play starts a chunk from there, and ApplyVolume
 * derives the gain and the mixer volumes from the requested ones. Those are kept in volumes_,
 * because a change of gain means recomputing every channel from them.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/log.h"

namespace platform {
namespace {
// Maps 0 to 1 onto the mixer's integer scale, whose maximum is 128: 0.5 becomes 64.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(const std::string& driver,
                                                     std::string& error) {
  auto device = SdlAudioDevice::Acquire(driver, error);
  if (!device) return nullptr;
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(std::move(device)));
}

SdlAudioOutput::SdlAudioOutput(std::shared_ptr<SdlAudioDevice> device)
    : device_(std::move(device)),
      channels_(Mix_AllocateChannels(-1)),
      volumes_(static_cast<std::size_t>(channels_), 1.0f) {
  // The device may be shared and still carry a gain from an earlier output, while the volumes here
  // all start at 1.
  device_->SetMasterGain(1);
}

SdlAudioOutput::~SdlAudioOutput() {
  // A chunk must not be freed while a channel still reads it.
  for (int c = 0; c < channels_; ++c) Mix_HaltChannel(c);
}

std::optional<double> SdlAudioOutput::LoadClip(const std::filesystem::path& file,
                                               std::string& error) {
  auto key = file.string();
  auto it = chunks_.find(key);
  if (it == chunks_.end()) {
    MixChunk chunk = device_->Load(file, error);
    if (!chunk) return std::nullopt;
    // The chunk stays in the map as long as this output lives, so the raw pointer Play gives to
    // the mixer remains valid.
    it = chunks_.emplace(key, std::move(chunk)).first;
  }
  return device_->SecondsOf(*it->second);
}

void SdlAudioOutput::ReserveChannels(int count) {
  if (count <= channels_) return;
  // The mixer's own answer is kept as the count, since it may differ from the number requested.
  channels_ = Mix_AllocateChannels(count);
  volumes_.resize(static_cast<std::size_t>(channels_), 1.0f);
  // New channels start at full mixer volume; under a gain they must be turned down too.
  for (int c = 0; c < channels_; ++c) Mix_Volume(c, MixVolume(volumes_[c] / masterGain()));
}

void SdlAudioOutput::Play(int channel, const engine::AudioClip& clip, float volume, bool loop) {
  if (!Valid(channel)) return;
  std::string error;
  if (!LoadClip(clip.file(), error)) {
    engine::Log::Warning("Sound \"" + clip.name() + "\" cannot be played: " + error);
    return;
  }
  // Set before the sound starts, so that its beginning is not heard at the channel's previous
  // volume.
  ApplyVolume(channel, volume);
  if (Mix_PlayChannel(channel, chunks_.at(clip.file().string()).get(), loop ? -1 : 0) < 0)
    engine::Log::Warning("Sound \"" + clip.name() + "\" cannot be played: " + Mix_GetError());
}

void SdlAudioOutput::Stop(int channel) {
  if (Valid(channel)) Mix_HaltChannel(channel);
}

void SdlAudioOutput::SetVolume(int channel, float volume) {
  if (Valid(channel)) ApplyVolume(channel, volume);
}

void SdlAudioOutput::ApplyVolume(int channel, float volume) {
  // Clamping lets NaN through, and it would then spoil the maximum below, so it is turned into
  // silence first.
  volumes_[channel] = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, kMaxVolume);
  const float before = masterGain();
  // With volumes of 2 and 0.5 the gain is 2 and the mixer volumes are 128 and 32, heard as 2 and
  // 0.5 after the gain. The gain stays at 1 when no volume is above that.
  const float gain = std::max(1.0f, *std::max_element(volumes_.begin(), volumes_.end()));
  // With the gain unchanged, the other channels are already right.
  if (gain == before) {
    Mix_Volume(channel, MixVolume(volumes_[channel] / gain));
    return;
  }
  // Between the two steps the mix is briefly quieter, never louder: a rising gain waits
  // until the channels are turned down, a falling one drops before they are turned up.
  if (gain < before) device_->SetMasterGain(gain);
  for (int c = 0; c < channels_; ++c) Mix_Volume(c, MixVolume(volumes_[c] / gain));
  if (gain > before) device_->SetMasterGain(gain);
}

float SdlAudioOutput::ChannelVolume(int channel) const {
  if (!Valid(channel)) return 0.0f;
  // A volume of -1 queries without changing anything. The mixer's whole steps show in the result:
  // 0.3 at a gain of 1 is stored as 38 and reads back as about 0.297.
  return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME * masterGain();
}

bool SdlAudioOutput::IsPlaying(int channel) const {
  return Valid(channel) && Mix_Playing(channel) != 0;
}

}  // namespace platform
