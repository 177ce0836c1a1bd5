#include "platform/sdl/sdl_audio_output.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/log.h"

namespace platform {
namespace {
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
    : device_(std::move(device)), channels_(Mix_AllocateChannels(-1)) {}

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
    it = chunks_.emplace(key, std::move(chunk)).first;
  }
  return device_->SecondsOf(*it->second);
}

void SdlAudioOutput::ReserveChannels(int count) {
  if (count > channels_) channels_ = Mix_AllocateChannels(count);
}

void SdlAudioOutput::Play(int channel, const engine::AudioClip& clip, float volume, bool loop) {
  if (!Valid(channel)) return;
  std::string error;
  if (!LoadClip(clip.file(), error)) {
    engine::Log::Warning("Sound \"" + clip.name() + "\" cannot be played: " + error);
    return;
  }
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunks_.at(clip.file().string()).get(), loop ? -1 : 0) < 0)
    engine::Log::Warning("Sound \"" + clip.name() + "\" cannot be played: " + Mix_GetError());
}

void SdlAudioOutput::Stop(int channel) {
  if (Valid(channel)) Mix_HaltChannel(channel);
}

void SdlAudioOutput::SetVolume(int channel, float volume) {
  if (Valid(channel)) Mix_Volume(channel, MixVolume(volume));
}

float SdlAudioOutput::ChannelVolume(int channel) const {
  return Valid(channel) ? static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME : 0.0f;
}

bool SdlAudioOutput::IsPlaying(int channel) const {
  return Valid(channel) && Mix_Playing(channel) != 0;
}

}  // namespace platform
