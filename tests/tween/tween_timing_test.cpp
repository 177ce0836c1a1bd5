// Tween timing at 60 frames a second: values on the way, completion on the right frame,
// delays, loops, game time against real time, and when new tweens take their first step.

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween.h"
#include "tests/tween/tween_test_support.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec3;

// Checks on which frame things happen when each tick is a sixtieth of a second. Most tests start
// tweens on the fixture's piece, tick to a chosen frame, compare the value there, then tick once
// more to catch the end. Linear ease is used where a value on the way has to be easy to work out.
// Seconds turn into frames by multiplying by 60, so 0.5 s is 30 frames and 0.25 s is 15.
class TweenTimingTest : public TweenRun {};

TEST_F(TweenTimingTest, AMoveIsHalfWayAtItsMiddleFrameAndCompletesOnItsLastFrame) {
  int completions = 0;
  auto tween = Tween::Move(piece, {10, -4, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  EXPECT_EQ(piece.position(), Vec3(0, 0, 0)) << "nothing moves before the first frame";
  Ticks(15);
  EXPECT_NEAR(piece.position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(piece.position().y, -2.0f, 1e-4f);
  // Stops on frame 29, the last one on which the tween must still be active. The single tick after
  // it pins the end to frame 30.
  Ticks(14);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.IsActive());
  Ticks(1);
  EXPECT_EQ(completions, 1) << "0.5 s is 30 frames";
  EXPECT_EQ(piece.position(), Vec3(10, -4, 0)) << "lands exactly on the end value";
  EXPECT_FALSE(tween.IsActive());
  Ticks(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, ATweenThatNamesNoEaseUsesTheDefaultEase) {
  Tween::MoveX(piece, 8, 0.5f);
  Ticks(15);
  // The first check follows whatever the default ease is; the second fixes it as OutQuad, 8 * (1 -
  // 0.5 * 0.5) = 6. Changing the default breaks only the second.
  EXPECT_NEAR(piece.position().x, 8 * engine::EaseValue(engine::kDefaultEase, 0.5f), 1e-4f);
  EXPECT_NEAR(piece.position().x, 6.0f, 1e-4f)
      << "OutQuad is three quarters of the way at half time";
}

TEST_F(TweenTimingTest, EachTransformTweenDrivesItsOwnPart) {
  auto& parent = rt.world().CreateObject("Parent");
  // Moves the parent away from the origin, so that world and local positions of the child differ
  // and a tween that mixes them up fails.
  parent.SetPosition({100, 0, 0});
  auto& child = rt.world().CreateObject("Child", &parent);
  child.SetLocalPosition({1, 2, 3});
  piece.SetPosition({1, 2, 3});

  Tween::MoveY(piece, 12, 0.25f);
  Tween::LocalMove(child, {5, 5, 5}, 0.25f);
  Tween::Scale(parent, 3, 0.25f);
  Ticks(15);
  EXPECT_EQ(piece.position(), Vec3(1, 12, 3)) << "MoveY keeps x and z";
  EXPECT_EQ(child.localPosition(), Vec3(5, 5, 5));
  EXPECT_EQ(parent.localScale(), Vec3(3, 3, 3));

  // Each of these must write its own axis only. If one wrote the whole position, it would undo the
  // other's step.
  Tween::LocalMoveX(child, -5, 0.25f);
  Tween::LocalMoveY(child, -6, 0.25f);
  // The 30-frame delay keeps this move away until the two one-axis tweens have ended and been
  // checked on frame 15. It then needs 15 frames of its own, which gives the 45 ticked in total.
  Tween::Move(child, {90, 0, 0}, 0.25f).SetDelay(0.5f);
  Ticks(15);
  EXPECT_EQ(child.localPosition(), Vec3(-5, -6, 5)) << "two one-axis tweens on one object";
  Ticks(30);
  EXPECT_NEAR(child.position().x, 90, 1e-4f) << "Move is in world space";
}

TEST_F(TweenTimingTest, ADelayHoldsTheStartAndTheStartValueIsReadWhenTheDelayEnds) {
  auto tween = Tween::MoveX(piece, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
  Ticks(10);
  // Done on frame 10 of a 15-frame delay. A start value read when the tween was made would be 0
  // and put the half-way point at 5 instead of 4 + (10 - 4) / 2 = 7.
  piece.SetPosition({4, 0, 0});  // moved by something else while the tween waits
  Ticks(5);
  EXPECT_NEAR(piece.position().x, 4, 1e-4f) << "still waiting";
  Ticks(15);
  EXPECT_NEAR(piece.position().x, 7.0f, 1e-4f) << "half-way from where it was when it started";
  // Reaches frame 44, one short of the end.
  Ticks(14);
  EXPECT_TRUE(tween.IsActive());
  Ticks(1);
  EXPECT_FALSE(tween.IsActive()) << "0.25 s delay + 0.5 s = 45 frames";
  EXPECT_EQ(piece.position().x, 10);
}

TEST_F(TweenTimingTest, RestartLoopsReplayFromTheStartAndCompleteOnceAtTheEnd) {
  int completions = 0;
  Tween::MoveX(piece, 10, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
    ++completions;
  });
  struct Sample {
    int frame;
    float x;
  };
  // Loops of 30 frames start over at 0, so frame 30 reads 0 and not 10. Frames 45 and 75 are the
  // middles of the second and third loops, and frame 89 is one step before the end, at 29
  // thirtieths of the way.
  const Sample samples[] = {{15, 5}, {30, 0}, {45, 5}, {75, 5}, {89, 10 * 29 / 30.0f}};
  int frame = 0;
  for (auto s : samples) {
    // Sample frames count from the start of the tween, so only the difference to the previous one
    // is ticked.
    Ticks(s.frame - frame);
    frame = s.frame;
    EXPECT_NEAR(piece.position().x, s.x, 1e-3f) << "frame " << frame;
    EXPECT_EQ(completions, 0) << "frame " << frame;
  }
  Ticks(1);
  EXPECT_EQ(completions, 1) << "three loops of 30 frames";
  // Only the last loop rests on the end value; the earlier ones had already gone back to the start
  // on that frame.
  EXPECT_EQ(piece.position().x, 10);
}

TEST_F(TweenTimingTest, EndlessLoopsNeverCompleteAndTheDelayComesBeforeTheFirstLoopOnly) {
  bool completed = false;
  auto tween = Tween::MoveX(piece, 10, 2.0f)
                   .SetEase(Ease::Linear)
                   .SetDelay(1.0f)
                   .SetLoops(-1, engine::LoopType::Restart)
                   .OnComplete([&] { completed = true; });
  // 60 frames of delay, then 60 of the 120 frames in a loop.
  Ticks(60 + 60);
  EXPECT_NEAR(piece.position().x, 5, 1e-3f) << "1 s delay, then half of the first loop";
  // Exactly one loop length, so x must read the same again. A delay repeated before the second
  // loop would leave it elsewhere.
  Ticks(120);
  EXPECT_NEAR(piece.position().x, 5, 1e-3f) << "half of the second loop: no delay in between";
  // Five more whole loops without an end or a callback.
  Ticks(600);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenTimingTest, YoyoLoopsPlayEverySecondLoopBackwards) {
  Tween::MoveX(piece, 10, 0.5f).SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
  Ticks(15);
  EXPECT_NEAR(piece.position().x, 5, 1e-3f);
  // Frame 39 is 9 frames into the way back: 10 - 10 * 9 / 30 = 7.
  Ticks(24);
  EXPECT_NEAR(piece.position().x, 7, 1e-3f) << "on the way back";
  Ticks(21);
  EXPECT_EQ(piece.position().x, 0) << "an even number of yoyo loops ends at the start";
}

TEST_F(TweenTimingTest, GameTimeFollowsTheTimeScaleAndRealTimeIgnoresIt) {
  auto& clock = rt.world().CreateObject("Clock");
  auto game = Tween::MoveX(piece, 10, 0.5f);
  // SetUpdate(true) puts a tween on real time. In this run each tick counts as a sixtieth of a
  // real second too, so the tween ends after 30 ticks even with the game paused.
  auto real = Tween::MoveX(clock, 10, 0.5f).SetUpdate(true);
  bool delayedGame = false, delayedReal = false;
  Tween::DelayedCall(0.1f, [&] { delayedGame = true; });
  Tween::DelayedCall(0.1f, [&] { delayedReal = true; }).SetUpdate(true);

  // Set after the tweens were made, so they must follow the current scale and not the one at their
  // start. The scale is static and outlives the runtime, which is why TweenRun puts it back to 1
  // in TearDown.
  engine::Time::SetTimeScale(0);
  Ticks(30);
  EXPECT_EQ(piece.position().x, 0) << "a paused game holds game-time tweens";
  EXPECT_FALSE(delayedGame);
  EXPECT_EQ(clock.position().x, 10);
  EXPECT_FALSE(real.IsActive());
  EXPECT_TRUE(delayedReal);

  engine::Time::SetTimeScale(0.5f);
  // The pause added no game time. At half speed 59 frames are just under 0.5 s, and the 60th
  // completes it.
  Ticks(59);
  EXPECT_TRUE(game.IsActive());
  Ticks(1);
  EXPECT_FALSE(game.IsActive()) << "at half speed 0.5 s of game time takes 60 frames";
  EXPECT_TRUE(delayedGame);
}

TEST_F(TweenTimingTest, ADelayedCallFiresOnceOnItsFrame) {
  // Keeps the frame number of every call, so one comparison checks the frame, the order and that
  // nothing fires twice. The call without a wait comes first although it was made second.
  std::vector<std::int64_t> firedOn;
  Tween::DelayedCall(0.1f, [&] { firedOn.push_back(engine::Time::frameCount()); });
  Tween::DelayedCall(0, [&] { firedOn.push_back(engine::Time::frameCount()); });
  Ticks(20);
  EXPECT_EQ(firedOn, (std::vector<std::int64_t>{1, 6}))
      << "no wait fires on the next frame; 0.1 s is 6 frames";
}

TEST_F(TweenTimingTest, ATweenMadeInACallbackTakesItsFirstStepOnTheNextFrame) {
  std::vector<std::int64_t> log;
  Tween::MoveX(piece, 10, 0.5f).OnComplete([&] {
    log.push_back(engine::Time::frameCount());
    // Lasts a single frame. If it stepped in the frame it was made, x would already be 20 at the
    // check on frame 30.
    Tween::MoveX(piece, 20, 1 / 60.0f).SetEase(Ease::Linear);
    // Refers to the test's own log and not to anything held by the outer callback, so it can still
    // write on frame 31.
    Tween::DelayedCall(0, [&] { log.push_back(engine::Time::frameCount()); });
  });
  Ticks(30);
  EXPECT_EQ(log, (std::vector<std::int64_t>{30}));
  EXPECT_EQ(piece.position().x, 10) << "the new move has not stepped in the frame it was made";
  Ticks(1);
  EXPECT_EQ(log, (std::vector<std::int64_t>{30, 31}));
  EXPECT_EQ(piece.position().x, 20);
}

TEST_F(TweenTimingTest, ValueTweensCarryEveryKindOfValue) {
  float number = 0;
  engine::Vec2 point;
  engine::Color tint{1, 1, 1, 1};
  engine::Rect uv{0, 0, 1, 1};
  // Two forms are mixed here: one reads its start through a getter, the other is handed both ends
  // and only has a setter.
  Tween::Value<float>([&] { return number; }, [&](const float& v) { number = v; }, 4.0f, 0.5f)
      .SetEase(Ease::Linear);
  Tween::Value(engine::Vec2{0, 0}, engine::Vec2{2, -2}, 0.5f, [&](const engine::Vec2& v) {
    point = v;
  }).SetEase(Ease::Linear);
  Tween::Value<engine::Color>([&] { return tint; }, [&](const engine::Color& c) { tint = c; },
                              engine::Color{0, 0, 0, 0}, 0.5f)
      .SetEase(Ease::Linear);
  // A texture rectangle scrolled sideways keeps its size.
  Tween::Value(0.0f, 0.75f, 0.5f, [&](const float& u) {
    // The right side is built from the old width and height before the assignment, so only x
    // changes.
    uv = {u, 0, uv.w, uv.h};
  }).SetEase(Ease::Linear);
  Ticks(15);
  EXPECT_NEAR(number, 2, 1e-4f);
  EXPECT_NEAR(point.x, 1, 1e-4f);
  EXPECT_NEAR(point.y, -1, 1e-4f);
  EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
  EXPECT_NEAR(tint.g, 0.5f, 1e-4f);
  EXPECT_NEAR(uv.x, 0.375f, 1e-4f);
  EXPECT_EQ(uv.w, 1);
  Ticks(15);
  EXPECT_EQ(number, 4);
  EXPECT_EQ(point, engine::Vec2(2, -2));
  EXPECT_EQ(tint, (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(uv, (engine::Rect{0.75f, 0, 1, 1}));

  engine::Rect box{0, 0, 2, 2};
  // Here all four parts move, and in different directions: at half time the width has grown from 2
  // to 3 and the height has shrunk from 2 to 1.
  Tween::Value(box, engine::Rect{1, 1, 4, 0}, 0.5f, [&](const engine::Rect& r) {
    box = r;
  }).SetEase(Ease::Linear);
  Ticks(15);
  EXPECT_NEAR(box.w, 3, 1e-4f);
  EXPECT_NEAR(box.h, 1, 1e-4f);
}

TEST_F(TweenTimingTest, ANegativeOrZeroLengthTweenLandsOnItsEndAtTheNextFrame) {
  int completions = 0;
  Tween::MoveX(piece, 3, 0).OnComplete([&] { ++completions; });
  // Asks for endless loops as well. Loops without length could go round for ever within a frame,
  // so this checks that the tween still completes once and ends.
  Tween::Scale(piece, 2, -1).OnComplete([&] { ++completions; }).SetLoops(-1);
  rt.Tick();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(piece.position().x, 3);
  EXPECT_EQ(piece.localScale(), Vec3(2, 2, 2));
}

}  // namespace
}  // namespace tweentest
