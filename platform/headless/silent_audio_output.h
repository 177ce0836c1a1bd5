#pragma once
// An audio output that makes no sound but keeps the time every clip would take: a clip
// plays for its length of real time (the runtime's clock, virtual when headless), a
// looping one until stopped. Scripts and tests see the same isPlaying as a player would.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"

namespace platform {

class SdlAudioDevice;

class SilentAudioOutput final : public engine::AudioOutput {
 public:
  SilentAudioOutput();
  ~SilentAudioOutput() override;

  std::optional<double> LoadClip(const std::filesystem::path& file, std::string& error) override;
  void ReserveChannels(int count) override;
  void Play(int channel, const engine::AudioClip& clip, float volume, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;

  // What a listener would be told: the channels there are, and each one's volume.
  int channelCount() const { return static_cast<int>(channels_.size()); }
  float ChannelVolume(int channel) const;

 private:
  struct Channel {
    double length = 0;
    double startedAt = 0;
    float volume = 1;
    bool loop = false;
    bool active = false;
  };
  bool Valid(int channel) const { return channel >= 0 && channel < channelCount(); }
  std::optional<double> Measure(const std::filesystem::path& file, std::string& error);

  std::unordered_map<std::string, double> lengths_;  // by file path
  std::vector<Channel> channels_;
  // Files other than WAV and Ogg Vorbis are decoded once through SDL's dummy device to
  // learn their length; it is opened on the first such file.
  std::shared_ptr<SdlAudioDevice> decoder_;
};

}  // namespace platform
