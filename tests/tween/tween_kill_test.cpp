// Killing tweens, with and without completing, one by one and by target; and tweens whose
// target is destroyed, which stop without calling back and never touch the freed target.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "tests/tween/tween_test_support.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec3;

// Starts tweens, ends them early and then keeps the frames running, so that a late write or a
// second callback would show. Tweens are ended through their own handle, through KillAll on a
// target, or by destroying the target. The fixture's runtime steps them 60 times a second, which
// makes 0.5 s 30 frames, and completion counters captured by reference record the callbacks. The
// last test goes without the fixture, because its handles have to outlive the runtime that made
// them.
class TweenKillTest : public TweenRun {
 protected:
  // Asks the run's own TweenSystem, so a test can see that tweens of a dead target were dropped
  // and not just left idle.
  int activeTweens() const { return rt.system<engine::TweenSystem>()->activeCount(); }
};

TEST_F(TweenKillTest, KillStopsWhereTheTweenIsAndDropsItsCallback) {
  int completions = 0;
  auto tween =
      Tween::MoveX(piece, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  // 15 of the 30 frames with a linear ease put x at 10 * 15 / 30 = 5.
  Ticks(15);
  tween.Kill();
  // The place is stored as read, so the later checks can ask for exact equality and catch even a
  // tiny step after the kill.
  const float stoppedAt = piece.position().x;
  EXPECT_NEAR(stoppedAt, 5, 1e-4f);
  EXPECT_FALSE(tween.IsActive());
  Ticks(60);
  EXPECT_EQ(piece.position().x, stoppedAt);
  EXPECT_EQ(completions, 0);
  tween.Kill(true);
  EXPECT_EQ(piece.position().x, stoppedAt) << "a dead tween cannot be completed later";
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenKillTest, KillWithCompletingJumpsToTheEndAndCallsBackOnce) {
  struct Case {
    const char* name;
    int framesBefore;
    float delay;
    int loops;
  };
  // The tween lasts 30 frames. Ten frames leave the first case a third of the way and the second
  // inside its 60-frame delay, while 40 frames are ten frames into the second loop. Each case must
  // end the same way: on the end value, with one callback.
  const Case cases[] = {{"running", 10, 0, 1},
                        {"still in its delay", 10, 1, 1},
                        {"before its first frame", 0, 0, 1},
                        {"between restart loops", 40, 0, 3},
                        {"looping without end", 40, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one piece, which the case before left on the end value. Without the reset,
    // the jump to the end could not be told from standing still.
    piece.SetPosition({0, 0, 0});
    int completions = 0;
    auto tween =
        Tween::Move(piece, {3, 4, 5}, 0.5f).SetDelay(c.delay).SetLoops(c.loops).OnComplete([&] {
          ++completions;
        });
    Ticks(c.framesBefore);
    // No frame runs between the kill and the checks, so the jump and the callback have to happen
    // inside Kill itself.
    tween.Kill(true);
    EXPECT_EQ(piece.position(), Vec3(3, 4, 5));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // A tween that lived on would call back again here: the running case had 20 frames left.
    Ticks(40);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(piece.position(), Vec3(3, 4, 5));
  }
}

TEST_F(TweenKillTest, ADelayedCallKilledWithoutCompletingNeverRunsAndWithCompletingRunsAtOnce) {
  int dropped = 0, rushed = 0;
  auto drop = Tween::DelayedCall(0.1f, [&] { ++dropped; });
  auto rush = Tween::DelayedCall(0.1f, [&] { ++rushed; });
  drop.Kill();
  rush.Kill(true);
  EXPECT_EQ(rushed, 1);
  // Both calls were due after 6 frames. Twenty frames show that the dropped one stays silent and
  // the rushed one does not run a second time.
  Ticks(20);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(rushed, 1);
}

TEST_F(TweenKillTest, KillAllStopsExactlyTheTweensOfThatTarget) {
  auto& other = rt.world().CreateObject("Other");
  auto* gauge = piece.AddComponent<Gauge>();
  int completions = 0;
  auto count = [&] { ++completions; };
  Tween::MoveX(piece, 10, 0.5f).OnComplete(count);
  Tween::RotateZ(piece, 90, 0.5f).OnComplete(count);
  // Still in its 60-frame delay when KillAll comes, yet it counts among the three killed.
  Tween::Scale(piece, 2, 0.5f).SetDelay(1).OnComplete(count);
  auto others = Tween::MoveX(other, 10, 0.5f);
  // Its target is the gauge, which sits on the piece, so this checks that KillAll compares targets
  // and does not take in the components of an object.
  auto ofComponent = Tween::Value<float>([gauge] { return gauge->level; },
                                         [gauge](const float& v) { gauge->level = v; }, 1.0f, 0.5f)
                         .SetTarget(*gauge);
  auto untargeted = Tween::DelayedCall(0.5f, [] {});
  Ticks(5);

  EXPECT_EQ(Tween::KillAll(piece), 3);
  EXPECT_EQ(Tween::KillAll(piece), 0) << "already dead";
  EXPECT_TRUE(others.IsActive());
  EXPECT_TRUE(ofComponent.IsActive()) << "a component's tweens are not its object's";
  EXPECT_TRUE(untargeted.IsActive());
  // Frame 65 is past the end of the half-second tweens and past the delay of the scale tween. A
  // survivor would have called back or changed the scale, and the gauge's own tween has had time
  // to reach 1.
  Ticks(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(piece.localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(gauge->level, 1);

  // The earlier tween of this object ended long before, so KillAll finds just these two. Both
  // reach their end values and call back before it returns.
  Tween::MoveX(other, -10, 0.5f).OnComplete(count);
  Tween::RotateZ(other, 45, 0.5f).OnComplete(count);
  EXPECT_EQ(Tween::KillAll(other, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(other.position().x, -10);
  EXPECT_EQ(other.rotation(), 45);
}

TEST_F(TweenKillTest, CallbacksMayKillAndStartTweensOfTheirOwnTarget) {
  int first = 0, second = 0;
  // Only a quarter done when the other tween ends on frame 15, so y can reach 5 there only by
  // being completed.
  auto later = Tween::MoveY(piece, 5, 1.0f).OnComplete([&] { ++second; });
  Tween::MoveX(piece, 5, 0.25f).OnComplete([&] {
    // Stays at 1 although KillAll below completes the tweens of this same piece: the tween whose
    // callback is running is not called back again.
    ++first;
    Tween::KillAll(piece, true);  // completes `later` from inside a callback
    // Has to come after KillAll, which would otherwise complete this tween along with the rest.
    Tween::MoveX(piece, 0, 0.25f).SetEase(Ease::Linear);
  });
  Ticks(15);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // x is still 5 because the tween made in the callback has not stepped yet.
  EXPECT_EQ(piece.position(), Vec3(5, 5, 0));
  EXPECT_FALSE(later.IsActive());
  Ticks(15);
  EXPECT_EQ(piece.position().x, 0) << "the tween started in the callback was spared";
}

TEST_F(TweenKillTest, ADestroyedTargetObjectStopsItsTweensWithoutCallingBack) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the end of the frame");
    auto& doomed = rt.world().CreateObject("Doomed");
    int completions = 0;
    auto move = Tween::Move(doomed, {1, 1, 1}, 0.5f).OnComplete([&] { ++completions; });
    auto turn = Tween::RotateZ(doomed, 90, 0.5f).SetDelay(0.5f).OnComplete([&] { ++completions; });
    // Five frames leave one tween running and the other in its 30-frame delay, so both states meet
    // the destruction.
    Ticks(5);
    rt.world().Destroy(doomed, immediate);
    // The delayed tween would have ended on frame 60, and this runs on to frame 65.
    Ticks(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(turn.IsActive());
    EXPECT_EQ(completions, 0);
    move.Kill(true);
    EXPECT_EQ(completions, 0) << "completing a dead target's tween does nothing";
  }
  EXPECT_EQ(activeTweens(), 0);
}

// Holds its readings on the heap, so that a write after its destruction is a write into
// freed memory (the address sanitizer build reports it).
class Meter : public engine::Component {
 public:
  std::vector<float> readings = std::vector<float>(4, 0.0f);
};

TEST_F(TweenKillTest, ADestroyedTargetComponentStopsAValueTweenThatWritesIntoIt) {
  auto* meter = piece.AddComponent<Meter>();
  // Turns false once the meter is gone, so the test can confirm the destruction without touching
  // the bare pointer.
  engine::Ref<Meter> watch(meter);
  bool completed = false;
  int writes = 0;
  // The setter holds a bare pointer and checks nothing. Only SetTarget ties the tween to the life
  // of the meter, and without it the writes would go on after the destruction.
  Tween::Value(0.0f, 1.0f, 0.5f,
               [meter, &writes](const float& v) {
                 meter->readings[0] = v;  // as game code writes into its own component
                 ++writes;
               })
      .SetTarget(*meter)
      .OnComplete([&] { completed = true; });
  Ticks(5);
  rt.world().Destroy(*meter);  // at the end of this frame
  Ticks(1);
  EXPECT_FALSE(watch);
  // Counted after the frame that destroys the meter, since the tween may still write while the
  // meter lives in that frame.
  const int writesWhileAlive = writes;
  Ticks(60);
  EXPECT_EQ(writes, writesWhileAlive);
  EXPECT_FALSE(completed);
  EXPECT_EQ(activeTweens(), 0);
}

TEST_F(TweenKillTest, ATargetDestroyedByTheTweensOwnCallbackDoesNotReachTheNextTween) {
  auto& doomed = rt.world().CreateObject("Doomed");
  int completions = 0;
  // Both tweens end on frame 15. The expected count of 1 relies on this one being stepped first;
  // the other way round, MoveY would count before the object is destroyed.
  Tween::MoveX(doomed, 1, 0.25f).OnComplete([&] {
    ++completions;
    rt.world().Destroy(doomed, true);
  });
  Tween::MoveY(doomed, 1, 0.25f).OnComplete([&] { ++completions; });
  Ticks(30);
  EXPECT_EQ(completions, 1);
}

TEST(TweenHandleTest, AHandleOutlivesItsTweenAndItsRun) {
  // Declared outside the block, so the handles are still there when the runtime and its tweens are
  // gone.
  Tween first, second;
  {
    engine::Runtime inner{engine::RuntimeOptions{}};
    auto& o = inner.world().CreateObject("O");
    first = Tween::MoveX(o, 1, 1);
    // Same object and same arguments, yet not equal to the first: handles compare by the tween
    // they stand for, not by its settings.
    second = Tween::MoveX(o, 1, 1);
    EXPECT_FALSE(first == second);
    Tween copy = first;
    EXPECT_TRUE(copy == first);
    EXPECT_TRUE(first.IsActive());
  }
  EXPECT_FALSE(first.IsActive());
  // With the run gone, killing and every chained setter must do nothing, and so must a handle that
  // never had a tween.
  first.Kill(true);
  first.SetEase(Ease::Linear).SetDelay(1).OnComplete([] {});
  EXPECT_FALSE(Tween{}.IsActive());
  Tween{}.Kill();
}

}  // namespace
}  // namespace tweentest
