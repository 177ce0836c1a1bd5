// The SDL_mixer output, on SDL's dummy driver (a real mixer that plays into nothing), and
// the factory the game uses, which must hand back a working output with or without a
// sound card.

#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/content.h"
#include "engine/log.h"
#include "platform/sdl/sdl_audio_output.h"

namespace audiotest {
namespace {

engine::AudioClip TestClip(engine::AudioOutput& output, const std::string& name, const char* ext) {
  auto file = std::filesystem::path(PIECEWISE_CONTENT_DIR) / "sounds" / (name + ext);
  std::string error;
  auto length = output.LoadClip(file, error);
  EXPECT_TRUE(length) << error;
  return engine::AudioClip(name, file, length.value_or(0));
}

TEST(SdlAudioOutputTest, PlaysStopsAndGrowsChannelsOnTheMixer) {
  std::string error;
  auto output = platform::SdlAudioOutput::Open("dummy", error);
  ASSERT_NE(output, nullptr) << error;
  EXPECT_EQ(output->driver(), "dummy");

  auto wav = TestClip(*output, "test/half_second", ".wav");
  auto ogg = TestClip(*output, "test/one_second", ".ogg");
  EXPECT_NEAR(wav.length(), 0.5, 1e-3);
  EXPECT_NEAR(ogg.length(), 1.0, 1e-3);

  output->ReserveChannels(12);
  EXPECT_EQ(output->channelCount(), 12);
  output->ReserveChannels(2);  // never shrinks
  EXPECT_EQ(output->channelCount(), 12);

  output->Play(11, ogg, 0.5f, true);
  EXPECT_TRUE(output->IsPlaying(11));
  EXPECT_NEAR(output->ChannelVolume(11), 0.5f, 0.01f);
  output->SetVolume(11, 0);
  EXPECT_EQ(output->ChannelVolume(11), 0.0f);
  EXPECT_FALSE(output->IsPlaying(10));
  output->Stop(11);
  EXPECT_FALSE(output->IsPlaying(11));

  // Channels it never made are ignored rather than handed to SDL.
  output->Play(40, wav, 1, false);
  EXPECT_FALSE(output->IsPlaying(40));
  EXPECT_FALSE(output->IsPlaying(-1));
}

// A mixer channel cannot be louder than its clip: the loudest volume asked for becomes the
// gain after the mix, and every channel is turned down by it, so each is heard as asked.
TEST(SdlAudioOutputTest, VolumesAboveOneAreMadeByTheGainAfterTheMix) {
  std::string error;
  auto output = platform::SdlAudioOutput::Open("dummy", error);
  ASSERT_NE(output, nullptr) << error;
  auto clip = TestClip(*output, "test/one_second", ".ogg");
  output->ReserveChannels(3);
  output->Play(0, clip, 0.5f, true);
  output->Play(1, clip, 1.0f, true);
  EXPECT_FLOAT_EQ(output->masterGain(), 1.0f);

  for (float loud : {1.5f, 2.0f, 1.25f}) {
    SCOPED_TRACE(loud);
    output->SetVolume(1, loud);
    EXPECT_FLOAT_EQ(output->masterGain(), loud);
    EXPECT_NEAR(output->ChannelVolume(1), loud, 0.01f);
    EXPECT_NEAR(output->ChannelVolume(0), 0.5f, 0.02f) << "the others sound as before";
  }
  output->Play(2, clip, 2.5f, false);
  EXPECT_NEAR(output->ChannelVolume(2), 2.0f, 0.01f) << "twice the clip at most";
  output->Stop(2);
  output->SetVolume(2, 0);
  output->SetVolume(1, 0.8f);
  EXPECT_FLOAT_EQ(output->masterGain(), 1.0f) << "back to the mix as the mixer makes it";
  EXPECT_NEAR(output->ChannelVolume(1), 0.8f, 0.01f);
  EXPECT_NEAR(output->ChannelVolume(0), 0.5f, 0.01f);
  for (int c = 0; c < 3; ++c) output->Stop(c);
}

TEST(SdlAudioOutputTest, AFileItCannotDecodeIsRefusedWithAReason) {
  std::string error;
  auto output = platform::SdlAudioOutput::Open("dummy", error);
  ASSERT_NE(output, nullptr) << error;
  auto notSound = std::filesystem::path(PIECEWISE_CONTENT_DIR).parent_path() / "CMakeLists.txt";
  std::string why;
  EXPECT_FALSE(output->LoadClip(notSound, why));
  EXPECT_FALSE(why.empty());
}

TEST(SdlAudioFactoryTest, AlwaysGivesAWorkingOutputAndWarnsOnceWithoutADevice) {
  engine::Log::Clear();
  auto first = platform::CreateSdlAudioOutput();
  auto second = platform::CreateSdlAudioOutput();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  int warnings = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.text.find("No audio device") != std::string::npos) ++warnings;
  EXPECT_LE(warnings, 1);

  second.reset();
  auto clip = TestClip(*first, "test/half_second", ".wav");
  EXPECT_NEAR(clip.length(), 0.5, 1e-3);
  first->ReserveChannels(1);
  first->Play(0, clip, 1, true);
  EXPECT_TRUE(first->IsPlaying(0));
  first->Stop(0);
  EXPECT_FALSE(first->IsPlaying(0));
}

}  // namespace
}  // namespace audiotest
