#pragma once
// Sound through SDL_mixer: one mixer channel per audio source, each clip decoded once.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_output.h"
#include "platform/sdl/sdl_audio_device.h"

namespace platform {

class SdlAudioOutput final : public engine::AudioOutput {
 public:
  // driver as for SdlAudioDevice::Acquire. None, with a reason, when no device opens.
  static std::unique_ptr<SdlAudioOutput> Open(const std::string& driver, std::string& error);
  ~SdlAudioOutput() override;

  std::optional<double> LoadClip(const std::filesystem::path& file, std::string& error) override;
  void ReserveChannels(int count) override;
  void Play(int channel, const engine::AudioClip& clip, float volume, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;

  const std::string& driver() const { return device_->driver(); }
  // What the mixer holds: its channels, and a channel's volume as it will be heard.
  int channelCount() const { return channels_; }
  float ChannelVolume(int channel) const;

 private:
  explicit SdlAudioOutput(std::shared_ptr<SdlAudioDevice> device);
  bool Valid(int channel) const { return channel >= 0 && channel < channels_; }

  // Declared first so that it closes last, after every chunk is freed.
  std::shared_ptr<SdlAudioDevice> device_;
  std::unordered_map<std::string, MixChunk> chunks_;  // by file path
  int channels_ = 0;
};

}  // namespace platform
