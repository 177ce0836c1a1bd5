// Rotation tweens about z: the shortest way to an angle, and the exact way through every
// degree.

#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "tests/tween/tween_test_support.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::Tween;

// Turns an object about z and checks the angle at half time and at the end. Rows of Turn go
// through one shared check, for RotateZ, which takes the short way, and for RotateAbsolute, which
// runs through the plain difference of the numbers. Further tests cover the turn calculation
// alone, world against local angles, and an ease that overshoots. Angles are compared as plain
// numbers, so 370 would not pass for 10.
struct Turn {
  float from, to;
  float middle;  // after half the time, linear ease
};

class TweenRotationTest : public TweenRun {
 protected:
  // Takes the starting function as a pointer, so both kinds of rotation go through the same steps
  // on the same piece. The half-second turn is 30 frames, read at frames 15 and 30.
  void ExpectTurn(Tween (*start)(engine::GameObject&, float, float), const Turn& turn) {
    SCOPED_TRACE(std::to_string(turn.from) + " to " + std::to_string(turn.to));
    piece.SetRotation(turn.from);
    start(piece, turn.to, 0.5f).SetEase(Ease::Linear);
    Ticks(15);
    EXPECT_NEAR(piece.rotation(), turn.middle, 1e-3f);
    Ticks(15);
    // From 350 to 10 the angle climbs past 360 on the way, yet must finish reading 10 and not 370.
    EXPECT_EQ(piece.rotation(), turn.to) << "ends on the angle asked for";
  }
};

TEST_F(TweenRotationTest, RotateZTurnsTheShortestWay) {
  // The middle is the start plus half the shortest turn. From 720 to 10 that turn is +10, giving
  // 725; from -170 to 170 it is -20, giving -180; from 90 to -270 it is 0, so the piece stays at
  // 90 until the end.
  const Turn turns[] = {
      {350, 10, 360}, {10, 350, 0},      {0, 90, 45},    {0, 270, -45}, {0, 180, 90},
      {720, 10, 725}, {-170, 170, -180}, {90, -270, 90}, {45, 45, 45},
  };
  for (const auto& t : turns) ExpectTurn(&Tween::RotateZ, t);
}

TEST_F(TweenRotationTest, RotateAbsoluteTurnsThroughEveryDegree) {
  // From 350 to 10 this goes back by 340 degrees, through 180, where RotateZ would go forward by
  // 20.
  const Turn turns[] = {{0, 360, 180}, {350, 10, 180}, {0, -720, -360}, {90, 90, 90}};
  for (const auto& t : turns) ExpectTurn(&Tween::RotateAbsolute, t);
}

TEST_F(TweenRotationTest, ShortestTurnStaysWithinHalfACircle) {
  struct Case {
    float from, to, turn;
  };
  // Results lie above -180 and up to 180, so a half circle turns forward whichever sign was asked
  // for. 181 becomes -179, and 540 drops a full circle to become 180.
  const Case cases[] = {{350, 10, 20},  {10, 350, -20}, {0, 180, 180},
                        {0, -180, 180}, {0, 181, -179}, {0, 540, 180},
                        {30, 30, 0},    {-720, 1, 1},   {359.5f, 0, 0.5f}};
  for (auto c : cases)
    EXPECT_NEAR(engine::AngleTrack::ShortestTurn(c.from, c.to), c.turn, 1e-4f)
        << c.from << " to " << c.to;
}

TEST_F(TweenRotationTest, WorldAndLocalRotationsAreSeparateTweens) {
  auto& parent = rt.world().CreateObject("Parent");
  parent.SetRotation(30);
  auto& child = rt.world().CreateObject("Child", &parent);
  auto& other = rt.world().CreateObject("Other", &parent);

  // The child starts at local 0 under a parent at 30, so it ends at local 90, which is 120 in the
  // world.
  Tween::LocalRotateZ(child, 90, 0.5f).SetEase(Ease::Linear);
  Tween::RotateZ(other, 10, 0.5f).SetEase(Ease::Linear);  // world 30 to 10: back by 20
  Ticks(15);
  EXPECT_NEAR(child.localRotation(), 45, 1e-3f);
  EXPECT_NEAR(other.rotation(), 20, 1e-3f);
  Ticks(15);
  EXPECT_NEAR(child.rotation(), 120, 1e-3f);
  EXPECT_NEAR(other.localRotation(), -20, 1e-3f);
}

TEST_F(TweenRotationTest, AnOvershootingEaseOvershootsTheTurn) {
  piece.SetRotation(0);
  Tween::RotateZ(piece, 90, 0.5f).SetEase(Ease::OutBack);
  // Frame 24 is four fifths of the time, where this ease is already past its end value. The last
  // frame must still land exactly on 90.
  Ticks(24);
  EXPECT_GT(piece.rotation(), 90);
  Ticks(6);
  EXPECT_EQ(piece.rotation(), 90);
}

}  // namespace
}  // namespace tweentest
