// Audio sources on the silent output: a sound lasts as long as its clip, a looping one
// until stopped, and isPlaying, time, volume and mute follow what a listener would hear.

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "tests/audio/audio_test_support.h"

namespace audiotest {
namespace {

// The frame given is the last on which the sound is still heard; the test steps one further to
// find it ended, which pins the end to a single frame.
struct Timing {
  const char* clip;
  int lastPlayingFrame;  // frames after Play during which it still sounds
  friend void PrintTo(const Timing& t, std::ostream* os) { *os << t.clip; }
};

class AudioTimingTest : public AudioTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(AudioTimingTest, ASoundEndsWhenItsClipHasPlayedOut) {
  Frames(1);
  auto& s = Source("Player", GetParam().clip);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  Frames(GetParam().lastPlayingFrame);
  EXPECT_TRUE(s.isPlaying());
  // The source and the output each answer for themselves, so both are asked on either side of the
  // end.
  EXPECT_TRUE(output->IsPlaying(s.channel()));
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(output->IsPlaying(s.channel()));
  EXPECT_EQ(s.time(), 0.0);
}

// At 60 frames a second: 0.5 s is 30 frames, 0.249977 s just under 15, and the Ogg clip,
// resampled by the decoder, just under 60.
INSTANTIATE_TEST_SUITE_P(Clips, AudioTimingTest,
                         ::testing::Values(Timing{kHalfSecond, 29}, Timing{kQuarterStereo, 14},
                                           Timing{kOneSecondOgg, 59}));

// 45 frames are 0.75 s, and less one round of 0.5 s that leaves 0.25 s. The 600 frames after that
// are 10 s, or twenty more rounds, so the sound cannot be running on its first length.
TEST_F(AudioTest, ALoopingSoundPlaysUntilStoppedAndItsTimeWrapsAround) {
  Frames(1);
  auto& s = Source("Music", kHalfSecond);
  s.SetLoop(true);
  s.Play();
  Frames(45);  // 0.75 s: a quarter into the second round
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.25, 1e-4);
  Frames(600);
  EXPECT_TRUE(s.isPlaying());
  // The source reports silence at once, before another frame has run; the next frame must not
  // bring the sound back.
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(output->IsPlaying(s.channel()));
}

TEST_F(AudioTest, PlayingAgainRestartsAndLoopIsTakenWhenTheSoundStarts) {
  Frames(1);
  auto& s = Source("Player", kHalfSecond);
  s.Play();
  Frames(20);
  EXPECT_NEAR(s.time(), 20.0 / 60, 1e-4);
  s.Play();
  EXPECT_NEAR(s.time(), 0.0, 1e-9);
  // The clip is 30 frames long, so it can still sound 49 frames after the first Play only if the
  // second one started it afresh.
  Frames(29);
  EXPECT_TRUE(s.isPlaying());  // 49 frames after the first Play
  s.SetLoop(true);             // too late for the sound already playing
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  s.SetLoop(false);  // the sound just started keeps looping
  // 90 frames are three full rounds, so the sound is alive only because it kept the loop setting
  // it started with.
  Frames(90);
  EXPECT_TRUE(s.isPlaying());
}

// With the scale at 0 game time stands still, yet 30 frames are enough for the half second to play
// out. The scale is a static setting, so it is put back to 1 before the check.
TEST_F(AudioTest, GameTimeScaleDoesNotSlowSound) {
  Frames(1);
  engine::Time::SetTimeScale(0);
  auto& s = Source("Player", kHalfSecond);
  s.Play();
  Frames(30);
  engine::Time::SetTimeScale(1);
  EXPECT_FALSE(s.isPlaying());
}

// Two values are followed: the source's own volume, kept between 0 and 2, and the channel's, which
// is 0 while muted. A volume set during mute is remembered and reaches the channel when the mute
// is lifted.
TEST_F(AudioTest, VolumeIsKeptInRangeAndMuteSilencesWithoutStopping) {
  Frames(1);
  auto& s = Source("Player", kHalfSecond);
  s.SetLoop(true);
  s.SetVolume(0.4f);
  s.Play();
  EXPECT_FLOAT_EQ(output->ChannelVolume(s.channel()), 0.4f);
  s.SetMute(true);
  EXPECT_FLOAT_EQ(output->ChannelVolume(s.channel()), 0.0f);
  Frames(5);
  EXPECT_TRUE(s.isPlaying());
  s.SetVolume(2.0f);  // the settings sliders go to 2: twice as loud as the clip
  EXPECT_FLOAT_EQ(s.volume(), 2.0f);
  EXPECT_FLOAT_EQ(output->ChannelVolume(s.channel()), 0.0f);
  s.SetMute(false);
  EXPECT_FLOAT_EQ(output->ChannelVolume(s.channel()), 2.0f);
  s.SetVolume(1.5f);
  EXPECT_FLOAT_EQ(output->ChannelVolume(s.channel()), 1.5f);
  // Values outside the range are moved to its nearer end: 3 becomes 2 and -1 becomes 0.
  s.SetVolume(3.0f);
  EXPECT_FLOAT_EQ(s.volume(), 2.0f);
  s.SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(s.volume(), 0.0f);
}

TEST_F(AudioTest, DisablingDestroyingOrChangingTheClipStopsTheSound) {
  Frames(1);
  auto& disabled = Source("Disabled", kHalfSecond);
  auto& inactive = Source("Inactive", kHalfSecond);
  auto& destroyed = Source("Destroyed", kHalfSecond);
  auto& reclipped = Source("Reclipped", kHalfSecond);
  // All four loop, so none can fall silent merely by reaching the end of its clip.
  for (auto* s : {&disabled, &inactive, &destroyed, &reclipped}) {
    s->SetLoop(true);
    s->Play();
  }
  // The channel number is taken now because the source is gone once the frame has ended, and the
  // reference must not be used after that.
  int destroyedChannel = destroyed.channel();
  disabled.SetEnabled(false);
  inactive.gameObject().SetActive(false);
  rt.world().Destroy(destroyed.gameObject());
  // The new clip does not take over the playing: the source stays silent until Play is called
  // again.
  reclipped.SetClip(Clip(kQuarterStereo));
  Frames(1);
  EXPECT_FALSE(disabled.isPlaying());
  EXPECT_FALSE(inactive.isPlaying());
  EXPECT_FALSE(reclipped.isPlaying());
  EXPECT_FALSE(output->IsPlaying(destroyedChannel));
  EXPECT_FALSE(output->IsPlaying(disabled.channel()));
}

TEST_F(AudioTest, NothingPlaysWithoutAClipOrOnAnInactiveObject) {
  Frames(1);
  auto& empty = Source("Empty");
  empty.Play();
  EXPECT_FALSE(empty.isPlaying());

  auto& sleeping = Source("Sleeping", kHalfSecond);
  sleeping.gameObject().SetActive(false);
  // The log is emptied first, so that its last line can only come from the Play that follows.
  engine::Log::Clear();
  sleeping.Play();
  EXPECT_FALSE(sleeping.isPlaying());
  auto lines = engine::Log::Lines();
  // A fatal check, because back() on an empty list is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().level, engine::LogLevel::Warning);
  EXPECT_NE(lines.back().text.find("Sleeping"), std::string::npos) << lines.back().text;
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  Frames(1);
  auto& o = rt.world().CreateObject("Jingle");
  // The object sleeps while it is set up. Added to an active object, the source would wake before
  // it had its clip and its playOnAwake flag.
  o.SetActive(false);
  auto* s = o.AddComponent<engine::AudioSource>();
  s->SetClip(Clip(kHalfSecond));
  s->playOnAwake = true;
  o.SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // 40 frames outlast the 30 of the clip, so the sound heard after the source is enabled again is
  // a new one.
  Frames(40);
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, WithoutAnOutputNothingPlaysAndNothingBreaks) {
  auto& s = Source("Player", kHalfSecond);
  // The source was given its clip while there was still an output, so what is tested is playing
  // without one and not a missing clip.
  rt.SetService<engine::AudioOutput>(nullptr);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  Frames(2);
  EXPECT_FALSE(s.isPlaying());
  std::string error;
  // Looking up a clip needs the output as well, and without one it fails with an error that names
  // the reason. The clip asked for is not the one the source already holds.
  EXPECT_FALSE(engine::AudioClip::Find(kQuarterStereo, &error));
  EXPECT_NE(error.find("no audio output"), std::string::npos) << error;
}

}  // namespace
}  // namespace audiotest
