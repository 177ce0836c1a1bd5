// The record of play and stop requests that goes into the state dump.

#include "engine/audio/audio_system.h"
#include "engine/audio/sounds_dump.h"
#include "tests/audio/audio_test_support.h"

namespace audiotest {
namespace {

using engine::AudioLog;
using engine::AudioRequest;
using Kind = engine::AudioRequest::Kind;

// The last column is the frame of the request: 2 after the first wait, 5 after three more, 6 after
// one more. Each entry holds the loop, volume and mute the source had at that moment, and a play
// without a clip is recorded although nothing sounds.
TEST_F(AudioTest, RequestsAreRecordedInOrderWithTheirSettingsAndFrame) {
  auto& music = Source("Music", kHalfSecond);
  auto& effect = Source("Effect", kQuarterStereo);
  auto& empty = Source("Empty");
  Frames(2);
  music.SetLoop(true);
  music.SetVolume(0.25f);
  music.Play();
  Frames(3);
  effect.SetMute(true);
  effect.Play();
  effect.Stop();
  effect.Stop();  // a stop of a silent source is still a request
  empty.Play();
  Frames(1);
  music.Stop();

  std::vector<AudioRequest> expected{
      {Kind::Play, kHalfSecond, "Untitled/Music", true, 0.25f, false, 2},
      {Kind::Play, kQuarterStereo, "Untitled/Effect", false, 1.0f, true, 5},
      {Kind::Stop, kQuarterStereo, "Untitled/Effect", false, 1.0f, true, 5},
      {Kind::Stop, kQuarterStereo, "Untitled/Effect", false, 1.0f, true, 5},
      {Kind::Play, "", "Untitled/Empty", false, 1.0f, false, 5},
      {Kind::Stop, kHalfSecond, "Untitled/Music", true, 0.25f, false, 6},
  };
  EXPECT_EQ(AudioLog::Entries(), expected);

  engine::Json first = AudioLog::ToJson()[0];
  EXPECT_EQ(first, engine::Json::parse(R"({"request": "play", "clip": "test/half_second",
      "source": "Untitled/Music", "loop": true, "volume": 0.25, "mute": false, "frame": 2})"));
  // An entry without a clip holds an empty name, which becomes null in the JSON.
  EXPECT_TRUE(AudioLog::ToJson()[4]["clip"].is_null());
}

// Three sounds or sources end here without a Stop call: by deactivation, by playing out and by
// destruction. Only the two Play calls may be left in the record.
TEST_F(AudioTest, SoundsThatEndOnTheirOwnAreNotStopRequests) {
  auto& s = Source("Effect", kQuarterStereo);
  s.Play();
  s.gameObject().SetActive(false);  // stops it: a request of the engine, not the game
  s.gameObject().SetActive(true);
  s.Play();
  // The clip lasts just under 15 frames, so after 30 it has ended by itself before its object is
  // destroyed.
  Frames(30);
  rt.world().Destroy(s.gameObject());
  Frames(1);
  auto entries = AudioLog::Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].kind, Kind::Play);
  EXPECT_EQ(entries[1].kind, Kind::Play);
}

TEST_F(AudioTest, WhatIsPlayingIsListedWithItsPlace) {
  auto& music = Source("Music", kHalfSecond);
  music.SetLoop(true);
  auto& effect = Source("Effect", kQuarterStereo);
  Frames(1);
  music.Play();
  effect.Play();
  Frames(40);  // the effect has ended, the music is into its second round
  engine::Json playing = rt.system<engine::AudioSystem>()->Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]["source"], "Untitled/Music");
  EXPECT_EQ(playing[0]["clip"], kHalfSecond);
  // 40 frames are 0.667 s; less the first round of 0.5 s, the music is 0.167 s into its second.
  EXPECT_NEAR(playing[0]["time"].get<double>(), 40.0 / 60 - 0.5, 1e-4);

  engine::Json dump = engine::SoundsDump();
  EXPECT_EQ(dump["playing"], playing);
  EXPECT_EQ(dump["requests"], AudioLog::ToJson());
  // The record keeps both plays, although only one of the sounds is still in the playing list.
  EXPECT_EQ(dump["requests"].size(), 2u);
  EXPECT_EQ(dump["dropped"], 0);
}

// The stops overfill the record by 7 and the final play pushes out one more, so 8 are dropped. The
// play must be the last entry, which shows that the oldest ones go first.
TEST_F(AudioTest, TheRecordKeepsTheNewestRequests) {
  auto& s = Source("Effect", kQuarterStereo);
  const std::size_t extra = 7;
  for (std::size_t i = 0; i < AudioLog::kMaxEntries + extra; ++i) s.Stop();
  s.Play();
  EXPECT_EQ(AudioLog::Entries().size(), AudioLog::kMaxEntries);
  EXPECT_EQ(AudioLog::Dropped(), extra + 1);
  EXPECT_EQ(AudioLog::Entries().back().kind, Kind::Play);
}

// This test stands outside the fixture because it needs two runtimes one after the other. The
// record is reached through static calls and not through a runtime, so entries of the first could
// otherwise show up in the second.
TEST(AudioLogRuns, ANewRunStartsWithAnEmptyRecord) {
  {
    engine::Runtime first{engine::RuntimeOptions{}};
    // The block ends the first runtime's life before the second is made.
    first.SetService<engine::AudioOutput>(std::make_shared<platform::SilentAudioOutput>());
    first.world().CreateObject("Effect").AddComponent<engine::AudioSource>()->Stop();
    EXPECT_EQ(AudioLog::Entries().size(), 1u);
  }
  engine::Runtime second{engine::RuntimeOptions{}};
  EXPECT_TRUE(AudioLog::Entries().empty());
  EXPECT_EQ(AudioLog::Dropped(), 0u);
}

}  // namespace
}  // namespace audiotest
