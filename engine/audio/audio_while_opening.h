#pragma once
// Sound from the first frame while the audio device is still opening. Opening a device can
// take a tenth of a second (the drivers are probed one after the other), and the window
// should not wait for it: the device opens on a thread of its own while a stand-in (the
// silent output, which keeps every clip's timing) answers the game. Clips loaded meanwhile
// are also decoded on that thread, and once the device is ready it takes over on the game's
// thread: it gets the channels reserved so far, and the looping sounds (the music) still
// playing start on it with their volumes. Short sounds started before it was ready are
// not replayed late.
//
// An opener that finds no device returns none: the stand-in then plays on for good.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"

namespace engine {

class AudioWhileOpening final : public AudioOutput {
 public:
  using Opener = std::function<std::shared_ptr<AudioOutput>()>;

  // Starts open() on its own thread at once; `leaving` runs last on that thread, once the
  // clips are decoded (a platform library frees its per-thread state there).
  AudioWhileOpening(std::shared_ptr<AudioOutput> standIn, Opener open,
                    std::function<void()> leaving = {});
  ~AudioWhileOpening() override;
  AudioWhileOpening(const AudioWhileOpening&) = delete;
  AudioWhileOpening& operator=(const AudioWhileOpening&) = delete;

  std::optional<double> LoadClip(const std::filesystem::path& file, std::string& error) override;
  void ReserveChannels(int count) override;
  void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;

  // Blocks until the opener has finished and its clips are decoded, then takes over as
  // any call would. For tests and for a caller that must hear the device now.
  void WaitUntilOpen();
  // The output that answers now: the stand-in until the device has taken over.
  const AudioOutput& current() const { return *Settled(); }

 private:
  // What a channel of the stand-in was last asked to do, to hand it over.
  struct Channel {
    AudioClip clip;
    float volume = 1;
    bool loop = false;
  };
  void OpenAndDecode(const Opener& open, const std::function<void()>& leaving);
  // The output to use, taking the device over first when it has become ready.
  AudioOutput* Settled() const;
  void TakeOver(std::shared_ptr<AudioOutput> device) const;

  std::shared_ptr<AudioOutput> standIn_;

  // Shared with the opening thread, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  bool opened_ = false;                       // the opener has returned and decoded all
  std::shared_ptr<AudioOutput> device_;       // what it returned, none when no device
  std::vector<std::filesystem::path> toDecode_;  // clips loaded before the device was ready

  // The game's thread only.
  mutable std::shared_ptr<AudioOutput> current_;  // set once the device took over
  mutable bool settled_ = false;
  int reserved_ = 0;
  mutable std::vector<Channel> channels_;

  std::thread opening_;  // last, so that it starts once everything above exists
};

}  // namespace engine
