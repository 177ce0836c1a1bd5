#include "engine/audio/audio_while_opening.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioWhileOpening::AudioWhileOpening(std::shared_ptr<AudioOutput> standIn, Opener open,
                                     std::function<void()> leaving)
    : standIn_(std::move(standIn)),
      opening_([this, open = std::move(open), leaving = std::move(leaving)] {
        OpenAndDecode(open, leaving);
      }) {}

// The thread uses this object's members, so destruction waits for the opener, the decoding and the
// leaving callback.
AudioWhileOpening::~AudioWhileOpening() {
  if (opening_.joinable()) opening_.join();
}

void AudioWhileOpening::OpenAndDecode(const Opener& open, const std::function<void()>& leaving) {
  // Runs without the lock, so the game's calls do not wait for the device.
  std::shared_ptr<AudioOutput> device = open();
  std::unique_lock lock(mutex_);
  device_ = device;
  // The game's thread does not touch the device until it is marked open, so the clips
  // asked for meanwhile are decoded here; one that fails says why when it is played.
  while (device && !toDecode_.empty()) {
    // The batch is moved out so that decoding can run unlocked while LoadClip adds more. If a
    // third file arrives while two are being decoded, the loop goes round again for it.
    std::vector<std::filesystem::path> batch = std::move(toDecode_);
    toDecode_.clear();
    lock.unlock();
    for (const std::filesystem::path& file : batch) {
      std::string ignored;
      device->LoadClip(file, ignored);
    }
    lock.lock();
  }
  lock.unlock();
  // Called unlocked and before opened_ is set, so the game cannot reach the device until this has
  // returned.
  if (leaving) leaving();
  lock.lock();
  opened_ = true;
  toDecode_.clear();
  finished_.notify_all();
}

void AudioWhileOpening::WaitUntilOpen() {
  {
    std::unique_lock lock(mutex_);
    // The condition also covers an opener that finished before this wait began.
    finished_.wait(lock, [this] { return opened_; });
  }
  Settled();
}

AudioOutput* AudioWhileOpening::Settled() const {
  if (settled_) return current_.get();
  std::shared_ptr<AudioOutput> device;
  {
    std::lock_guard lock(mutex_);
    if (!opened_) return standIn_.get();
    device = device_;
  }
  settled_ = true;
  if (device)
    TakeOver(std::move(device));
  else
    current_ = standIn_;
  return current_.get();
}

void AudioWhileOpening::TakeOver(std::shared_ptr<AudioOutput> device) const {
  // Channels must exist on the device before a loop is started on them.
  device->ReserveChannels(reserved_);
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) {
    const Channel& channel = channels_[static_cast<std::size_t>(c)];
    if (channel.clip && channel.loop && standIn_->IsPlaying(c))
      device->Play(c, channel.clip, channel.volume, true);
    standIn_->Stop(c);
  }
  channels_.clear();
  current_ = std::move(device);
}

std::optional<double> AudioWhileOpening::LoadClip(const std::filesystem::path& file,
                                                  std::string& error) {
  AudioOutput* output = Settled();
  // Read after Settled(), which may just have switched to the device.
  if (settled_) return output->LoadClip(file, error);
  std::optional<double> length = standIn_->LoadClip(file, error);
  if (length) {
    std::lock_guard lock(mutex_);
    // Once open, the device decodes a clip it has not seen when it first plays it.
    if (!opened_) toDecode_.push_back(file);
  }
  return length;
}

void AudioWhileOpening::ReserveChannels(int count) {
  // Updated before Settled(), since a handover inside that call reserves this many. After a
  // request for 3, one for 2 leaves it at 3.
  reserved_ = std::max(reserved_, count);
  Settled()->ReserveChannels(count);
}

void AudioWhileOpening::Play(int channel, const AudioClip& clip, float volume, bool loop) {
  AudioOutput* output = Settled();
  output->Play(channel, clip, volume, loop);
  // Once settled, the notes have no further use. Before that, only reserved channels are noted, as
  // the device will get no others at the handover.
  if (settled_ || channel < 0 || channel >= reserved_) return;
  if (channels_.size() <= static_cast<std::size_t>(channel))
    channels_.resize(static_cast<std::size_t>(channel) + 1);
  channels_[static_cast<std::size_t>(channel)] = Channel{clip, volume, loop};
}

void AudioWhileOpening::Stop(int channel) {
  Settled()->Stop(channel);
  // An empty clip keeps the handover from restarting a loop that was stopped.
  if (!settled_ && channel >= 0 && static_cast<std::size_t>(channel) < channels_.size())
    channels_[static_cast<std::size_t>(channel)].clip = AudioClip();
}

void AudioWhileOpening::SetVolume(int channel, float volume) {
  Settled()->SetVolume(channel, volume);
  if (!settled_ && channel >= 0 && static_cast<std::size_t>(channel) < channels_.size())
    channels_[static_cast<std::size_t>(channel)].volume = volume;
}

bool AudioWhileOpening::IsPlaying(int channel) const {
  return Settled()->IsPlaying(channel);
}

}  // namespace engine
