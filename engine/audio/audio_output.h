#pragma once
// Where sound goes: the platform's mixer, or a silent stand-in that keeps the same
// timing. The runtime holds one as a service (Runtime::service<AudioOutput>()).
//
// Channels are numbered from 0; every audio source owns one for its whole life, so a
// source that plays again cuts off its own previous sound and nobody else's.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class AudioClip;

class AudioOutput {
 public:
  // Volumes run from 0 (silent) through 1 (the clip as it was recorded) to kMaxVolume,
  // which is twice as loud; what goes beyond 1 is amplified after the mix and limited.
  static constexpr float kMaxVolume = 2.0f;

  virtual ~AudioOutput() = default;

  // Reads the file far enough to be able to play it and to know how long it plays, in
  // seconds. None, with a reason, when the file cannot be played.
  virtual std::optional<double> LoadClip(const std::filesystem::path& file, std::string& error) = 0;
  // Makes channels 0 .. count-1 available; never takes channels away.
  virtual void ReserveChannels(int count) = 0;
  // Starts the clip on the channel from its beginning, replacing whatever played there.
  // volume is 0..kMaxVolume.
  virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  // True while the channel's sound is still sounding (a looping one until stopped).
  virtual bool IsPlaying(int channel) const = 0;
};

}  // namespace engine
