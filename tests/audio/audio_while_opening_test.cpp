#include "engine/audio/audio_while_opening.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "engine/content.h"
#include "platform/headless/silent_audio_output.h"

namespace audiotest {
namespace {

// A device that says on which thread each clip was decoded and what was played on it.
class RecordingDevice final : public engine::AudioOutput {
 public:
  std::optional<double> LoadClip(const std::filesystem::path& file, std::string& error) override {
    decodedOn.push_back(std::this_thread::get_id());
    return inner.LoadClip(file, error);
  }
  void ReserveChannels(int count) override { inner.ReserveChannels(count); }
  void Play(int channel, const engine::AudioClip& clip, float volume, bool loop) override {
    played.push_back(clip.name());
    inner.Play(channel, clip, volume, loop);
  }
  void Stop(int channel) override { inner.Stop(channel); }
  void SetVolume(int channel, float volume) override { inner.SetVolume(channel, volume); }
  bool IsPlaying(int channel) const override { return inner.IsPlaying(channel); }

  platform::SilentAudioOutput inner;
  // Filled on the opening thread and read on the test's thread without a lock. That holds because
  // the test reads it only while the opener is still blocked or after WaitUntilOpen.
  std::vector<std::thread::id> decodedOn;
  std::vector<std::string> played;
};

std::filesystem::path SoundFile(const char* name) {
  return std::filesystem::path(PIECEWISE_CONTENT_DIR) / "sounds" / name;
}

// The device opens only when the test lets it.
struct SlowOpening {
  SlowOpening()
      : output(std::make_shared<platform::SilentAudioOutput>(), [this] {
          letOpen.get_future().wait();
          return std::static_pointer_cast<engine::AudioOutput>(device);
        }) {}
  // A test that ends early must still release the opener, which would otherwise wait on the
  // promise for ever. The flag in Open makes this harmless after an explicit call, since a second
  // set_value throws.
  ~SlowOpening() { Open(); }
  void Open() {
    if (!opened) letOpen.set_value();
    opened = true;
  }
  engine::AudioClip Clip(const char* name, const char* file) {
    std::string error;
    auto length = output.LoadClip(SoundFile(file), error);
    EXPECT_TRUE(length) << error;
    return engine::AudioClip(name, SoundFile(file), length.value_or(0));
  }
  std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
  std::promise<void> letOpen;
  bool opened = false;
  // Declared last, so the device and the promise exist before the opener that uses them can run,
  // and are still there while this output is destroyed.
  engine::AudioWhileOpening output;
};

TEST(AudioWhileOpeningTest, TheDeviceTakesOverTheMusicButNotTheShortSoundsOfTheWait) {
  SlowOpening opening;
  opening.output.ReserveChannels(3);
  auto music = opening.Clip("music", "test/one_second.ogg");
  auto click = opening.Clip("click", "test/half_second.wav");
  auto stopped = opening.Clip("stopped", "test/quarter_second_stereo.wav");
  opening.output.Play(0, music, 0.5f, true);
  // Changed after Play, so the device must take over the latest volume, 0.25, and not the 0.5 the
  // music began with.
  opening.output.SetVolume(0, 0.25f);
  opening.output.Play(1, click, 1, false);
  opening.output.Play(2, stopped, 1, true);
  opening.output.Stop(2);
  // Meanwhile the stand-in answers, with the timing a player would hear.
  EXPECT_TRUE(opening.output.IsPlaying(0));
  EXPECT_TRUE(opening.output.IsPlaying(1));
  EXPECT_FALSE(opening.output.IsPlaying(2));
  EXPECT_TRUE(opening.device->decodedOn.empty());

  opening.Open();
  opening.output.WaitUntilOpen();

  // Every clip of the wait was decoded on the opening thread, not the game's.
  ASSERT_EQ(opening.device->decodedOn.size(), 3u);
  for (std::thread::id id : opening.device->decodedOn) EXPECT_NE(id, std::this_thread::get_id());
  // Only the loop still running is replayed. The click was a one-shot, and the third clip, though
  // looping, had been stopped.
  EXPECT_EQ(opening.device->played, std::vector<std::string>{"music"});
  EXPECT_EQ(&opening.output.current(), opening.device.get());
  EXPECT_EQ(opening.device->inner.channelCount(), 3);
  EXPECT_TRUE(opening.output.IsPlaying(0));
  EXPECT_FLOAT_EQ(opening.device->inner.ChannelVolume(0), 0.25f);
  EXPECT_FALSE(opening.output.IsPlaying(1));

  // From now on everything goes to the device.
  opening.output.Play(1, click, 1, false);
  EXPECT_TRUE(opening.device->inner.IsPlaying(1));
  opening.output.Stop(0);
  EXPECT_FALSE(opening.device->inner.IsPlaying(0));
}

TEST(AudioWhileOpeningTest, WithoutADeviceTheStandInPlaysOn) {
  engine::AudioWhileOpening output(std::make_shared<platform::SilentAudioOutput>(),
                                   [] { return std::shared_ptr<engine::AudioOutput>(); });
  output.WaitUntilOpen();
  std::string error;
  auto length = output.LoadClip(SoundFile("test/half_second.wav"), error);
  ASSERT_TRUE(length) << error;
  EXPECT_NEAR(*length, 0.5, 1e-3);
  output.ReserveChannels(1);
  output.Play(0, engine::AudioClip("half", SoundFile("test/half_second.wav"), *length), 1, true);
  EXPECT_TRUE(output.IsPlaying(0));
  EXPECT_FALSE(output.LoadClip(SoundFile("nothing_here.wav"), error));
}

}  // namespace
}  // namespace audiotest
