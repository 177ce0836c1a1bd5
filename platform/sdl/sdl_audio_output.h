#pragma once
// Sound through SDL_mixer: one mixer channel per audio source, each clip decoded once.
// A mixer channel is at most as loud as its clip, so the loudest volume asked for sets the
// device's gain after the mix, and every channel plays its volume divided by that gain.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
  // What the mixer holds: its channels, and a channel's volume as it will be heard (its
  // mixer volume times the gain after the mix).
  int channelCount() const { return channels_; }
  float ChannelVolume(int channel) const;
  float masterGain() const { return device_->masterGain(); }

 private:
  explicit SdlAudioOutput(std::shared_ptr<SdlAudioDevice> device);
  bool Valid(int channel) const { return channel >= 0 && channel < channels_; }
  void ApplyVolume(int channel, float volume);

  // Declared first so that it closes last, after every chunk is freed.
  std::shared_ptr<SdlAudioDevice> device_;
  std::unordered_map<std::string, MixChunk> chunks_;  // by file path
  int channels_ = 0;
  std::vector<float> volumes_;  // by channel, as asked for
};

}  // namespace platform
