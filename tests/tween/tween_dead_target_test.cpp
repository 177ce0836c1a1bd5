// Tweens whose target is destroyed at the end of a frame and then completed, killed or
// stepped before anything else has looked at them. The freed target is never read or
// written; the tween only ends. (The address sanitizer build reports any touch.)

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "tests/tween/tween_test_support.h"

namespace tweentest {
namespace {

using engine::Tween;

// Holds its readings on the heap, so that a write after its destruction lands in freed
// memory.
class Meter : public engine::Component {
 public:
  std::vector<float> readings = std::vector<float>(4, 0.0f);
};

class DeadTargetTest : public TweenRun {
 public:
  // Destroys the board (and the tile on it) at the end of the next frame. The tween's
  // handle keeps the tile's memory but not the board's, so reading or writing the tile's
  // position afterwards reaches freed memory through the tile's parent.
  void DestroyBoardAtTheEndOfAFrame() {
    rt.world().Destroy(board);
    rt.Tick();
    ASSERT_FALSE(tileRef);
  }
  int activeTweens() const { return rt.system<engine::TweenSystem>()->activeCount(); }

  engine::GameObject& board = rt.world().CreateObject("Board");
  engine::GameObject& tile = rt.world().CreateObject("Tile", &board);
  engine::Ref<engine::GameObject> tileRef = tile.ref();
  Meter* meter = tile.AddComponent<Meter>();
  engine::GameObject& controllerObject = rt.world().CreateObject("Controller");
  Gauge* controller = controllerObject.AddComponent<Gauge>();
  int reads = 0;
  int writes = 0;
  int completions = 0;
};

struct DeadTargetCase {
  std::string name;
  // Makes the tween on the fixture's tile or its meter.
  std::function<Tween(DeadTargetTest&)> make;
  float delay;  // above the frames played before the destroy: the tween never began
};

class DeadTargetCompleteTest : public DeadTargetTest,
                               public ::testing::WithParamInterface<DeadTargetCase> {};

Tween MoveTile(DeadTargetTest& t) {
  return Tween::Move(t.tile, {1, 2, 3}, 0.5f).OnComplete([&t] { ++t.completions; });
}

// Game code writes into its own component through the pointer it captured.
Tween FillMeter(DeadTargetTest& t) {
  Meter* m = t.meter;
  return Tween::Value<float>(
             [m, &t] {
               ++t.reads;
               return m->readings[0];
             },
             [m, &t](const float& v) {
               m->readings[0] = v;
               ++t.writes;
             },
             1.0f, 0.5f)
      .SetTarget(*m)
      .OnComplete([&t] { ++t.completions; });
}

TEST_P(DeadTargetCompleteTest, KillingWithCompletingOnlyEndsTheTween) {
  Tween tween = GetParam().make(*this).SetDelay(GetParam().delay);
  Ticks(5);
  DestroyBoardAtTheEndOfAFrame();
  const int readsBefore = reads, writesBefore = writes;

  tween.Kill(true);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(reads, readsBefore) << "the start value is not read from a destroyed target";
  EXPECT_EQ(writes, writesBefore) << "the end value is not written into a destroyed target";
  EXPECT_EQ(completions, 0);
  Ticks(2);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(activeTweens(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tweens, DeadTargetCompleteTest,
                         ::testing::Values(DeadTargetCase{"MoveThatHasBegun", MoveTile, 0},
                                           DeadTargetCase{"MoveInItsDelay", MoveTile, 1},
                                           DeadTargetCase{"ValueThatHasBegun", FillMeter, 0},
                                           DeadTargetCase{"ValueInItsDelay", FillMeter, 1}),
                         [](const auto& info) { return info.param.name; });

// A tween given another target (a controller that outlives the piece it moves).
struct RetargetedCase {
  std::string name;
  std::function<Tween(DeadTargetTest&)> make;
  bool completeAtOnce;  // else the next step finds the moved object gone
};

class RetargetedTweenTest : public DeadTargetTest,
                            public ::testing::WithParamInterface<RetargetedCase> {};

TEST_P(RetargetedTweenTest, StillStopsWithTheObjectItMoves) {
  Tween tween = GetParam().make(*this).OnComplete([this] { ++completions; });
  Ticks(5);
  DestroyBoardAtTheEndOfAFrame();
  if (GetParam().completeAtOnce) tween.Kill(true);
  Ticks(30);  // the controller lives on
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(activeTweens(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, RetargetedTweenTest,
    ::testing::Values(
        RetargetedCase{"MoveOfAComponentSteppedOn",
                       [](DeadTargetTest& t) {
                         return Tween::Move(t.tile, {1, 2, 3}, 0.5f).SetTarget(*t.controller);
                       },
                       false},
        RetargetedCase{"TurnOfAnObjectKilledWithCompleting",
                       [](DeadTargetTest& t) {
                         return Tween::RotateZ(t.tile, 90, 0.5f).SetTarget(t.controllerObject);
                       },
                       true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tweentest
