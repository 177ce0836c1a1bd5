// Canvas groups: alpha multiplied down the tree, touches let through, controls switched
// off; and which graphic a touch finds first.

#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include "engine/render/draw_list_builder.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_hit_test.h"
#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

// Sets up small UI trees and checks what the engine makes of them: the group state an element
// inherits, the items drawn for it and the graphic a touch finds. The first part runs one test
// body over a table of GroupCase rows, with a canvas group on a panel and another on the image
// inside it. The second part places overlapping elements and asks HitTestUi at chosen points. Most
// points are at {540, 960}, the middle of the 1080 by 1920 frame.
struct GroupSpec {
  float alpha;
  bool blocks = true, interactable = true, ignoreParents = false;
};

struct GroupCase {
  // GoogleTest finds this by its name and prints the case name in failures instead of the raw
  // bytes.
  friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  GroupSpec outer, inner;  // on a parent, and on the element itself
  // The state expected on the inner element after both groups are combined.
  float alpha;
  bool blocks, interactable;
};

// The braces fill GroupSpec by position, so the order here has to match the order of its fields.
GroupSpec Group(float alpha, bool blocks = true, bool interactable = true,
                bool ignoreParents = false) {
  return {alpha, blocks, interactable, ignoreParents};
}

class GroupInheritance : public UiFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupInheritance, AlphaMultipliesAndSwitchesAnd) {
  const GroupCase& c = GetParam();
  engine::GameObject& panel = Element("panel", {540, 960}, {600, 600});
  auto copy = [](const GroupSpec& from, engine::CanvasGroup& to) {
    to.alpha = from.alpha;
    to.blocksRaycasts = from.blocks;
    to.interactable = from.interactable;
    to.ignoreParentGroups = from.ignoreParents;
  };
  copy(c.outer, *panel.AddComponent<engine::CanvasGroup>());
  engine::Image& image = ImageAt("image", {0, 0}, {200, 200}, &panel);
  // The image gets an alpha of its own, so the draw check can tell it from the groups' alpha: 0.5
  // * 0.5 * 0.8 = 0.2 for HalfOfHalf.
  image.color = {1, 1, 1, 0.8f};
  copy(c.inner, *image.gameObject().AddComponent<engine::CanvasGroup>());

  engine::GroupState s = engine::GroupStateOf(image.gameObject());
  EXPECT_FLOAT_EQ(s.alpha, c.alpha);
  EXPECT_EQ(s.blocksRaycasts, c.blocks);
  EXPECT_EQ(s.interactable, c.interactable);

  engine::DrawList list;
  engine::BuildFrame(list, {1080, 1920});
  // With a product of 0, as under a hidden parent, the element must leave no item in the list at
  // all, not a transparent one.
  if (c.alpha * 0.8f > 0) {
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_FLOAT_EQ(list.items[0].color.a, c.alpha * 0.8f)
        << "the colour's own alpha times the groups'";
  } else {
    EXPECT_TRUE(list.items.empty());
  }
  // Compares two truth values: the touch finds the image exactly when the combined groups block.
  EXPECT_EQ(engine::HitTestUi({540, 960}) == &image, c.blocks);
}

// Each case changes one rule. ChildIgnoresParents keeps its own 0.5, where multiplying would give
// 0.1, and its parent's two switches do not reach it. The case names become part of the test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupInheritance,
    ::testing::Values(
        GroupCase{"Plain", Group(1), Group(1), 1, true, true},
        GroupCase{"HalfOfHalf", Group(0.5f), Group(0.5f), 0.25f, true, true},
        GroupCase{"HiddenParent", Group(0, false, false), Group(1), 0, false, false},
        GroupCase{"ParentLetsTouchesThrough", Group(1, false), Group(1), 1, false, true},
        GroupCase{"ParentNotInteractable", Group(1, true, false), Group(0.5f), 0.5f, true, false},
        GroupCase{"ChildIgnoresParents", Group(0.2f, false, false), Group(0.5f, true, true, true),
                  0.5f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

class HitTest : public UiFixture {};

TEST_F(HitTest, TheLaterSiblingIsOnTopAndNonTargetsAreSkipped) {
  // The large image covers x 390 to 690 and the small one 490 to 590. So 660 touches only the
  // large one and 700 touches neither.
  engine::Image& below = ImageAt("below", {540, 960}, {300, 300});
  engine::Image& above = ImageAt("above", {540, 960}, {100, 100});
  EXPECT_EQ(engine::HitTestUi({540, 960}), &above);
  EXPECT_EQ(engine::HitTestUi({660, 960}), &below) << "outside the small one";
  EXPECT_EQ(engine::HitTestUi({700, 960}), nullptr) << "outside both";
  // Takes the image out of hit testing only; the touch goes on to the one below.
  above.raycastTarget = false;
  EXPECT_EQ(engine::HitTestUi({540, 960}), &below);
  below.gameObject().SetActive(false);
  EXPECT_EQ(engine::HitTestUi({540, 960}), nullptr);
}

TEST_F(HitTest, TheHigherCanvasWinsAndAnInvisibleAreaCatchesTouches) {
  engine::Image& base = ImageAt("base", {540, 960}, {300, 300});
  engine::Canvas& popup = MakeCanvas("Popup", 5);
  auto& area =
      *rt.world().CreateObject("blocker", &popup.gameObject()).AddComponent<engine::TouchArea>();
  // The underscore keeps this apart from the fixture's runtime, rt, which the lines above use.
  auto* rt_ = area.gameObject().AddComponent<engine::RectTransform>();
  // Anchors in opposite corners and no extra size stretch the area over the whole canvas.
  rt_->SetAnchorMin({0, 0});
  rt_->SetAnchorMax({1, 1});
  rt_->SetSizeDelta({0, 0});
  EXPECT_EQ(engine::HitTestUi({540, 960}), &area);
  engine::DrawList list;
  engine::BuildFrame(list, {1080, 1920});
  // The single item is the base image.
  EXPECT_EQ(list.items.size(), 1u) << "the touch area draws nothing";
  // Moves the popup under the base, which now gets the touch. The order is therefore looked up for
  // each hit test and not fixed when the canvas is made.
  popup.sortingOrder = -1;
  EXPECT_EQ(engine::HitTestUi({540, 960}), &base);
}

TEST_F(HitTest, ARotatedElementIsHitInsideItsOwnShape) {
  // Turned by 90 degrees, the bar covers about x 520 to 560 and y 760 to 1160. The first point
  // lies inside only because of the turn; the second would be inside without it.
  engine::Image& bar = ImageAt("bar", {540, 960}, {400, 40});
  bar.gameObject().SetLocalRotation(90);
  EXPECT_EQ(engine::HitTestUi({540, 1140}), &bar);
  EXPECT_EQ(engine::HitTestUi({700, 960}), nullptr);
}

}  // namespace
}  // namespace uitest
