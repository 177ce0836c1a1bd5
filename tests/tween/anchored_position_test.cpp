// Tweens of a UI element's anchored position.

#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "tests/tween/tween_test_support.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec2;

// Tests tweens that slide a UI element: landing on the target, being killed and restarted midway,
// and losing the component they write to. The fixture adds a RectTransform to the piece from
// TweenRun, so a tween belongs to the object and writes to the component, and either can be used
// to kill it. Ticks move time on, and a slide of 0.4 seconds takes 24 of them.
class AnchoredPositionTest : public TweenRun {
 protected:
  engine::RectTransform& handle = *piece.AddComponent<engine::RectTransform>();
};

TEST_F(AnchoredPositionTest, TheElementSlidesAndOvershootsWithInOutBackAndLandsExactly) {
  Tween::AnchoredPosition(handle, {-100, 0}, 0.4f).SetEase(Ease::InOutBack);
  Ticks(12);
  EXPECT_NEAR(handle.anchoredPosition().x, -50, 1e-3f) << "InOutBack is half-way at half time";
  EXPECT_NEAR(piece.localPosition().x, -50, 1e-3f) << "the transform follows";
  // Tick 21 of 24 is progress 0.875, where InOutBack gives about 1.053, so x is near -105.
  Ticks(9);
  EXPECT_LT(handle.anchoredPosition().x, -100) << "overshoots before it settles";
  Ticks(3);
  EXPECT_EQ(handle.anchoredPosition(), Vec2(-100, 0));
}

TEST_F(AnchoredPositionTest, StoppingTheElementsTweensAndStartingAgainReversesFromWhereItIs) {
  struct Case {
    const char* name;
    std::function<int()> kill;
  };
  const Case cases[] = {
      {"by the element's object, which the tween belongs to",
       [&] { return Tween::KillAll(piece); }},
      {"by the rect transform, which the tween writes to", [&] { return Tween::KillAll(handle); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handle.SetAnchoredPosition({0, 0});
    Tween::AnchoredPosition(handle, {-100, 0}, 0.4f).SetEase(Ease::Linear);
    Ticks(12);
    // Kill reports how many tweens it stopped; a count of 1 shows that the slide was found through
    // this route.
    EXPECT_EQ(c.kill(), 1);
    const float stopped = handle.anchoredPosition().x;
    EXPECT_NEAR(stopped, -50, 1e-3f);
    Tween::AnchoredPosition(handle, {100, 0}, 0.4f).SetEase(Ease::Linear);
    Ticks(12);
    // The second slide starts from where the first stopped: half-way from -50 to 100 is 25, not
    // the 50 that a start at 0 would give.
    EXPECT_NEAR(handle.anchoredPosition().x, (stopped + 100) / 2, 1e-3f);
    Ticks(12);
    EXPECT_EQ(handle.anchoredPosition(), Vec2(100, 0)) << "the stopped slide stays stopped";
  }
}

TEST_F(AnchoredPositionTest, DestroyingTheRectTransformAloneStopsItWithoutCallingBack) {
  bool completed = false;
  auto tween =
      Tween::AnchoredPosition(handle, {0, 300}, 0.4f).OnComplete([&] { completed = true; });
  Ticks(3);
  // Just the component goes; the object that owns the tween lives on, so the tween has to notice
  // the loss of what it writes to.
  rt.world().Destroy(handle);
  Ticks(30);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace tweentest
