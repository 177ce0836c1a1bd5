// Canvas scaling and rect transform layout: where anchors, pivots, positions and sizes put
// an element, and how a screen-space canvas lines its elements up with the camera's world.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_layout.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::Vec2;

// One screen size and match value with the scale factor they should give. PrintTo makes a failure
// show the case's name.
struct ScaleCase {
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  Vec2 screen;
  float match;
  float factor;
};

class Scaler : public ::testing::TestWithParam<ScaleCase> {};

// The scaler is used on its own, with no game object or canvas, so its default reference
// resolution is part of what is checked: 1080 x 1920 must give a factor of 1.
TEST_P(Scaler, BlendsWidthAndHeightInLogSpace) {
  engine::CanvasScaler scaler;
  scaler.matchWidthOrHeight = GetParam().match;
  EXPECT_NEAR(scaler.ScaleFactor(GetParam().screen), GetParam().factor, 1e-4);
}

// The factor is the width ratio to the power (1 - match) times the height ratio to the power
// match. The square screen has ratios 1 and 0.5625, so halfway is sqrt(0.5625) = 0.75, where a
// plain average would give 0.78125. The wide one has ratios 2 and 1 and gives sqrt(2). A match of
// 3 counts as 1, which leaves the height ratio alone.
INSTANTIATE_TEST_SUITE_P(Screens, Scaler,
                         ::testing::Values(ScaleCase{"Reference", {1080, 1920}, 0.3f, 1},
                                           ScaleCase{"HalfSizeByWidth", {540, 960}, 0, 0.5f},
                                           ScaleCase{"SquareByWidth", {1080, 1080}, 0, 1},
                                           ScaleCase{"SquareByHeight", {1080, 1080}, 1, 0.5625f},
                                           ScaleCase{"SquareHalfway", {1080, 1080}, 0.5f, 0.75f},
                                           ScaleCase{"WideHalfway", {2160, 1920}, 0.5f, 1.41421f},
                                           ScaleCase{
                                               "MatchBeyondOneClamps", {1080, 1080}, 3, 0.5625f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a small world with one camera and one scaled canvas that is drawn through it. Tests add
// elements, change anchors, scaler or screen size, and then either read the result straight away
// or run the layout pass first.
class Layout : public ::testing::Test {
 protected:
  Layout() {
    engine::Camera::SetScreenSize({1080, 1920});
    engine::GameObject& cam = rt.world().CreateObject("Camera");
    // Away from the world's origin on purpose of the checks: a canvas that ignored the camera's
    // position would put its elements at the wrong world coordinates.
    cam.SetLocalPosition({3, 1, -10});
    camera = cam.AddComponent<engine::Camera>();
    // Half the visible height in world units, so 19.2 units cover 1920 pixels, which is 100 pixels
    // per unit.
    camera->orthographicSize = 9.6f;
    canvasObject = &rt.world().CreateObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->worldCamera = camera;
    scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  }
  // The screen size is static and outlives the fixture, so a test that changed it must not pass
  // its value on to the next one.
  ~Layout() override { engine::Camera::SetScreenSize({1080, 1920}); }

  // Without a parent the element goes directly under the canvas. Anchors, pivot and size keep the
  // component's defaults until the test sets them.
  engine::RectTransform& Element(engine::GameObject* parent = nullptr) {
    engine::GameObject& o = rt.world().CreateObject("e", parent ? parent : canvasObject);
    return *o.AddComponent<engine::RectTransform>();
  }

  // The pointers below refer to objects in this runtime's world and own nothing. They are valid
  // from the constructor on, for as long as the runtime lives.
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
};

// The inputs of one placement and the two results that follow from them. The expected position and
// rectangle use different origins, so a change of pivot alters both.
struct LayoutCase {
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  Vec2 parentSize;  // a parent element of this size at the canvas centre
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 localPosition;  // of the pivot, from the parent's pivot (its centre)
  Rect rect;           // relative to the element's own pivot
};

// Layout is already a gtest Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class LayoutTable : public Layout, public ::testing::WithParamInterface<LayoutCase> {};

// No layout pass runs here: the setters have to place the element themselves, and the result must
// follow from the final values although they arrive one at a time.
TEST_P(LayoutTable, AnchorsPivotPositionAndSizePlaceTheRectangle) {
  const LayoutCase& c = GetParam();
  engine::RectTransform& parent = Element();
  parent.SetSizeDelta(c.parentSize);
  engine::RectTransform& e = Element(&parent.gameObject());
  e.SetAnchorMin(c.anchorMin);
  e.SetAnchorMax(c.anchorMax);
  e.SetPivot(c.pivot);
  e.SetSizeDelta(c.sizeDelta);
  e.SetAnchoredPosition(c.anchoredPosition);
  EXPECT_EQ(e.gameObject().localPosition().xy(), c.localPosition);
  EXPECT_EQ(e.rect(), c.rect);
}

// The size is the anchors' span of the parent plus sizeDelta, and the rectangle starts at minus
// pivot times size. StretchedWithMargins: 1080 - 100 = 980 and 1920 - 200 = 1720, starting at
// (-490, -860). The position is the anchor point, measured from the parent's centre, plus
// anchoredPosition. TopCentre: 960 - 120 = 840. With anchors apart, the pivot picks the point
// between them, so StretchedWithOffsetPivot lands at -200. SliderHandleAtAQuarter: 0.25 * 400 -
// 200 = -100, with a height of 40 + 40 = 80.
INSTANTIATE_TEST_SUITE_P(Placements, LayoutTable,
                         ::testing::Values(LayoutCase{"Centred",
                                                      {1080, 1920},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 50},
                                                      {0, 0},
                                                      {-50, -25, 100, 50}},
                                           LayoutCase{"TopCentre",
                                                      {1080, 1920},
                                                      {0.5f, 1},
                                                      {0.5f, 1},
                                                      {0.5f, 0.5f},
                                                      {0, -120},
                                                      {960, 120},
                                                      {0, 840},
                                                      {-480, -60, 960, 120}},
                                           LayoutCase{"BottomLeftByItsCorner",
                                                      {1080, 1920},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 20},
                                                      {100, 100},
                                                      {-530, -940},
                                                      {0, 0, 100, 100}},
                                           LayoutCase{"TopRightByItsCorner",
                                                      {1080, 1920},
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {0, 0},
                                                      {200, 80},
                                                      {540, 960},
                                                      {-200, -80, 200, 80}},
                                           LayoutCase{"StretchedWithMargins",
                                                      {1080, 1920},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-100, -200},
                                                      {0, 0},
                                                      {-490, -860, 980, 1720}},
                                           LayoutCase{"StretchedAcross",
                                                      {1080, 1920},
                                                      {0, 0.5f},
                                                      {1, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 30},
                                                      {0, 80},
                                                      {0, 30},
                                                      {-540, -40, 1080, 80}},
                                           LayoutCase{"StretchedWithOffsetPivot",
                                                      {400, 40},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {-200, 0},
                                                      {0, -20, 400, 40}},
                                           LayoutCase{"SliderHandleAtAQuarter",
                                                      {400, 40},
                                                      {0.25f, 0},
                                                      {0.25f, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {80, 40},
                                                      {-100, 0},
                                                      {-40, -40, 80, 80}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Local position and anchored position describe the same place, so writing one must update the
// other. Anchored at the bottom-left corner, which is (-540, -960) from the canvas centre, an
// offset of (100, 100) gives (-440, -860).
TEST_F(Layout, MovingTheTransformMovesTheAnchoredPositionAndBack) {
  engine::RectTransform& e = Element();
  e.SetAnchorMin({0, 0});
  e.SetAnchorMax({0, 0});
  e.SetAnchoredPosition({100, 100});
  EXPECT_EQ(e.gameObject().localPosition().xy(), (Vec2{-440, -860}));
  e.gameObject().SetLocalPosition({0, 0, 5});  // a drag or a move tween
  // The canvas centre seen from the bottom-left anchor, half of 1080 x 1920.
  EXPECT_EQ(e.anchoredPosition(), (Vec2{540, 960}));
  // The pass places elements from their anchors. If the move above had not reached the anchored
  // position, this would throw the element back to (-440, -860).
  engine::LayOutUserInterface(rt.world());
  EXPECT_EQ(e.gameObject().localPosition(), (engine::Vec3{0, 0, 5}))
      << "the layout keeps where it was put";
  // The corner plus the offset is (-540 + 1, -960 + 2). Depth takes no part in anchoring, so the 5
  // from the earlier move has to survive.
  e.SetAnchoredPosition({1, 2});
  EXPECT_EQ(e.gameObject().localPosition(), (engine::Vec3{-539, -958, 5}))
      << "z is the object's own";
}

// The element hangs 100 units below the top edge. Its local position is measured from the canvas
// centre, so it must change whenever the canvas gets taller or shorter in its own units.
TEST_F(Layout, AnchoredElementsFollowTheCanvasWhenItsScaleChanges) {
  engine::RectTransform& e = Element();
  e.SetAnchorMin({0.5f, 1});
  e.SetAnchorMax({0.5f, 1});
  e.SetAnchoredPosition({0, -100});
  engine::Camera::SetScreenSize(
      {1080, 1080});  // a square window, scaled by width: 1080 x 1080 units
  engine::LayOutUserInterface(rt.world());
  // The canvas is 1080 units tall, so its top is 540 above the centre: 540 - 100 = 440.
  EXPECT_EQ(e.gameObject().localPosition().xy(), (Vec2{0, 440}));
  scaler->matchWidthOrHeight = 1;  // by height: 1920 x 1920 units
  engine::LayOutUserInterface(rt.world());
  // The factor is 1080 / 1920 = 0.5625, so the canvas is 1080 / 0.5625 = 1920 units tall: 960 -
  // 100 = 860.
  EXPECT_EQ(e.gameObject().localPosition().xy(), (Vec2{0, 860}));
  // Passes rewrite the local position but leave the anchored one as the caller set it.
  EXPECT_EQ(e.anchoredPosition(), (Vec2{0, -100}));
}

// The pass walks the tree as it is now: elements made, given a rect transform, moved to
// another parent or destroyed since the last pass are laid out, or left out, accordingly.
TEST_F(Layout, EachPassFollowsTheTreeAsItIsNow) {
  // The same placement as in the test above, so its numbers serve here too: 440 on a canvas 1080
  // units tall, 860 on one of 1920.
  const auto topCentre = [](engine::RectTransform& e) {
    e.SetAnchorMin({0.5f, 1});
    e.SetAnchorMax({0.5f, 1});
    e.SetAnchoredPosition({0, -100});
  };
  engine::RectTransform& early = Element();
  topCentre(early);
  engine::RectTransform& doomed = Element();
  // This pass sees just the first two elements. Anything it remembers about the tree is out of
  // date after the changes below.
  engine::LayOutUserInterface(rt.world());

  engine::RectTransform& made = Element();
  topCentre(made);
  // Goes through one pass as a plain object and gets its rect transform afterwards, so having been
  // visited once without one must not leave it out for good.
  engine::GameObject& bare = rt.world().CreateObject("bare", canvasObject);
  engine::LayOutUserInterface(rt.world());
  engine::RectTransform& given = *bare.AddComponent<engine::RectTransform>();
  topCentre(given);
  // Another canvas, and an element moved there from the first.
  engine::GameObject& other = rt.world().CreateObject("Other");
  other.AddComponent<engine::RectTransform>();
  other.AddComponent<engine::Canvas>()->worldCamera = camera;
  // Scaled by height where the first canvas is scaled by width. On the square screen below the two
  // differ in height, and that tells which canvas an element was laid out in.
  other.AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
  engine::RectTransform& moved = Element();
  topCentre(moved);
  moved.gameObject().SetParent(&other, /*worldPositionStays=*/false);
  // Set again under the new parent, so the expected place depends on the new canvas and not on
  // what the move did to the offset.
  moved.SetAnchoredPosition({0, -100});
  rt.world().Destroy(doomed.gameObject(), /*immediate=*/true);
  rt.Tick();  // and the destroyed element is gone for good

  // Changes the size of both canvases, so each element needs a new local position and one that the
  // pass missed would keep its old place.
  engine::Camera::SetScreenSize({1080, 1080});  // by width: 1080 x 1080; by height: 1920
  engine::LayOutUserInterface(rt.world());
  for (engine::RectTransform* e : {&early, &made, &given}) {
    SCOPED_TRACE(e == &early ? "early" : e == &made ? "made" : "given");
    EXPECT_EQ(e->gameObject().localPosition().xy(), (Vec2{0, 440}));
  }
  EXPECT_EQ(moved.gameObject().localPosition().xy(), (Vec2{0, 860}))
      << "laid out in the canvas it was moved to";
}

// The button is 480 units below the canvas centre. At 100 pixels per unit that is 4.8 world units
// below the camera: 1 - 4.8 = -3.8. World position, camera projection and screen rectangle must
// all agree on this place.
TEST_F(Layout, ACameraCanvasLinesUpWithTheWorldTheCameraShows) {
  engine::RectTransform& button = Element();
  button.SetAnchoredPosition({0, -480});
  button.SetSizeDelta({420, 140});
  engine::LayOutUserInterface(rt.world());
  // 100 pixels per world unit, the camera at (3, 1): screen (540, 480) is world (3, -3.8).
  Vec2 world = button.gameObject().position().xy();
  EXPECT_NEAR(world.x, 3, 1e-4);
  EXPECT_NEAR(world.y, -3.8f, 1e-4);
  // Takes the world position back through the camera, which must return the pixel where the canvas
  // put the button.
  engine::Vec3 seen = camera->WorldToScreenPoint({world.x, world.y, 0});
  EXPECT_NEAR(seen.x, 540, 1e-3);
  EXPECT_NEAR(seen.y, 480, 1e-3);
  auto r = engine::ScreenRectOf(button.gameObject());
  ASSERT_TRUE(r.has_value());
  // The button is centred on (540, 480), so its corner is at (540 - 210, 480 - 70) = (330, 410).
  EXPECT_NEAR(r->x, 330, 1e-3);
  EXPECT_NEAR(r->y, 410, 1e-3);
  EXPECT_NEAR(r->w, 420, 1e-3);
  EXPECT_NEAR(r->h, 140, 1e-3);
  // On a half-size screen the same layout shows at half the size, same place on screen.
  engine::Camera::SetScreenSize({540, 960});
  engine::LayOutUserInterface(rt.world());
  r = engine::ScreenRectOf(button.gameObject());
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->x, 165, 1e-3);
  EXPECT_NEAR(r->w, 210, 1e-3);
}

// In overlay mode world positions are the screen pixels themselves. The camera at (3, 1) is still
// assigned, yet it must not shift or scale the result. The scale factor is 1 on this screen, so
// canvas units and pixels agree.
TEST_F(Layout, AnOverlayCanvasIsInScreenPixels) {
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  engine::RectTransform& e = Element();
  e.SetAnchorMin({0, 0});
  e.SetAnchorMax({0, 0});
  e.SetAnchoredPosition({100, 200});
  engine::LayOutUserInterface(rt.world());
  EXPECT_EQ(e.gameObject().position().xy(), (Vec2{100, 200}));
  EXPECT_EQ(engine::ScreenPointOf(e.gameObject()), (Vec2{100, 200}));
}

// The anchors span the full 1080 across, so a width of 500 needs a delta of 500 - 1080 = -580.
// They meet vertically, so there the delta is the height itself.
TEST_F(Layout, SetSizeKeepsTheAnchorsAndSetsTheDelta) {
  engine::RectTransform& e = Element();
  e.SetAnchorMin({0, 0});
  e.SetAnchorMax({1, 0});
  e.SetSize({500, 60});
  EXPECT_EQ(e.sizeDelta(), (Vec2{-580, 60}));
  EXPECT_EQ(e.rect().w, 500);
}

// Layout remembers which of an object's components is its canvas and its rectangle; a
// component that comes or goes must be seen at once, whether it goes now or at the frame's end.
TEST_F(Layout, ACanvasAddedOrTakenAwayChangesTheRectangleAtOnce) {
  // Made without a parent, so a canvas added to it is a root canvas and no canvas above it can
  // answer for the rectangle.
  engine::GameObject& free = rt.world().CreateObject("Free");
  auto* r = free.AddComponent<engine::RectTransform>();
  r->SetSizeDelta({200, 100});
  EXPECT_EQ(r->rect().w, 200);
  // The second turn starts from what the first one left, so it also checks that a canvas can be
  // added again after one was destroyed.
  for (bool immediate : {true, false}) {
    auto* c = free.AddComponent<engine::Canvas>();
    EXPECT_EQ(r->rect().w, c->size().x) << "a root canvas drives its own rectangle";
    EXPECT_EQ(r->canvas(), c);
    rt.world().Destroy(*c, immediate);
    // A deferred destruction is carried out by the tick, so the rectangle is checked after it.
    if (!immediate) rt.Tick();
    // The canvas overrides the rectangle while it exists but must leave sizeDelta alone, or the
    // 200 could not come back.
    EXPECT_EQ(r->rect().w, 200) << (immediate ? "destroyed now" : "destroyed at the frame's end");
    EXPECT_EQ(r->canvas(), nullptr);
  }
}

}  // namespace
}  // namespace uitest
