// Every audio source owns one mixer channel for its life; channels of destroyed sources are
// handed to new ones, and the output always has as many as are in use.

#include <set>

#include "engine/audio/audio_system.h"
#include "tests/audio/audio_test_support.h"

namespace audiotest {
namespace {

TEST_F(AudioTest, EverySourceOwnsItsOwnChannel) {
  auto& a = Source("A", kHalfSecond);
  auto& b = Source("B", kHalfSecond);
  auto* second = a.gameObject().AddComponent<engine::AudioSource>();  // two on one object
  std::set<int> channels{a.channel(), b.channel(), second->channel()};
  EXPECT_EQ(channels, (std::set<int>{0, 1, 2}));
  EXPECT_GE(output->channelCount(), 3);

  // Sounds on different sources never cut each other off.
  a.SetLoop(true);
  b.SetLoop(true);
  a.Play();
  b.Play();
  Frames(3);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioTest, AChannelIsReusedOnlyOnceItsSourceIsGone) {
  auto& a = Source("A");
  auto& b = Source("B");
  auto& c = Source("C");
  int freed = b.channel();
  rt.world().Destroy(b.gameObject());
  auto& before = Source("BeforeTheFrameEnds");  // b is destroyed only at the end of the frame
  EXPECT_EQ(before.channel(), 3);
  Frames(1);
  auto& after = Source("After");
  EXPECT_EQ(after.channel(), freed);
  EXPECT_EQ(rt.system<engine::AudioSystem>()->channelCount(), 4);
  EXPECT_NE(a.channel(), c.channel());
}

TEST_F(AudioTest, ASourceWokenLaterGetsItsChannelWhenItWakes) {
  auto& o = rt.world().CreateObject("Later");
  o.SetActive(false);
  auto* s = o.AddComponent<engine::AudioSource>();
  EXPECT_EQ(s->channel(), -1);
  o.SetActive(true);
  EXPECT_EQ(s->channel(), 0);
}

}  // namespace
}  // namespace audiotest
