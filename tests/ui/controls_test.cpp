// Buttons, toggles and sliders driven through the pointer router, as a finger or the
// headless runner would drive them.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::Vec2;

// Drives buttons, toggles and sliders with the fixture's Press, Release and Tap at screen points
// and checks their state, their look and what their listeners were told. Each fixture builds its
// controls in its constructor and adds a listener that counts or records. A Press while the
// pointer is already down moves it, which is how the tests drag and slide. Controls are placed by
// their middle, so the button at {540, 480} with size {420, 140} reaches from y 410 to 550.
class ButtonPress : public UiFixture {
 protected:
  ButtonPress() {
    engine::Image& face = ImageAt("button", {540, 480}, {420, 140});
    button = face.gameObject().AddComponent<engine::Button>();
    // A label over the face does not stop the press from reaching the button.
    auto* label = ImageAt("label", {0, 0}, {200, 60}, &face.gameObject())
                      .gameObject()
                      .AddComponent<engine::Text>();
    label->text = "Play";
    button->onClick.AddListener([this] { ++clicks; });
  }
  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonPress, ClicksOnReleaseOverItAndShrinksWhileHeld) {
  Press({540, 480});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button->isPressed());
  EXPECT_FLOAT_EQ(button->gameObject().localScale().x, engine::Button::kPressedScale);
  Release({540, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(button->gameObject().localScale().x, 1);
}

TEST_F(ButtonPress, SlidingOffBeforeLettingGoIsNoClick) {
  Press({540, 480});
  // The pointer is still down, so this slides it to y 800, well below the button.
  Press({540, 800});
  Release({540, 800});
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(button->gameObject().localScale().x, 1);
}

TEST_F(ButtonPress, NotInteractableItselfOrByItsGroupItIgnoresPresses) {
  // Checks the button's own switch first, then a group above it. Each is switched back on
  // afterwards, and only then does a tap count, so both are looked up at the time of the press.
  button->interactable = false;
  Tap({540, 480});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());
  button->interactable = true;
  auto* group = canvas->gameObject().AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  Tap({540, 480});
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  Tap({540, 480});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPress, AListenerMayRemoveItselfWhileBeingCalled) {
  int once = 0;
  // Declared ahead and captured by reference, because the listener needs its own id, which is
  // known only after AddListener returns.
  int id = 0;
  id = button->onClick.AddListener([&] {
    ++once;
    // Changes the list of listeners while it is being called. The two clicks counted by the
    // fixture show that its listener is not skipped.
    button->onClick.RemoveListener(id);
  });
  Tap({540, 480});
  Tap({540, 480});
  EXPECT_EQ(once, 1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonPress, AButtonInsideAClickablePanelClicksAlone) {
  engine::Image& back = ImageAt("panel", {540, 960}, {1000, 1800});
  auto* panel = back.gameObject().AddComponent<engine::Button>();
  int panelClicks = 0;
  panel->onClick.AddListener([&] { ++panelClicks; });
  button->gameObject().SetParent(&back.gameObject(), false);
  // The panel's corner is at {40, 60}, so {500, 420} from there puts the button back at {540,
  // 480}, where the tap lands.
  button->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
      {500, 420});  // from the panel's corner
  Tap({540, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panelClicks, 0) << "the nearest button takes the press";
  // A point on the panel away from the button, to show that the panel does react to presses of its
  // own.
  Tap({540, 1500});
  EXPECT_EQ(panelClicks, 1);
  EXPECT_EQ(clicks, 1);
}

// A press held on a control whose screen goes away under the finger.
class HiddenWhileHeld : public UiFixture {
 protected:
  HiddenWhileHeld() {
    // Sits on the canvas, so hiding it takes both controls away at once.
    group = canvas->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image& face = ImageAt("button", {540, 480}, {420, 140});
    button = face.gameObject().AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    engine::Image& bar = ImageAt("slider", {540, 1200}, {400, 40});
    slider = bar.gameObject().AddComponent<engine::Slider>();
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  // As a screen hides itself: transparent and letting touches through, still interactable.
  void Hide() {
    // Only two fields change here. No control is told, so a held one has to find out through the
    // pointer events that follow.
    group->alpha = 0;
    group->blocksRaycasts = false;
  }
  engine::CanvasGroup* group = nullptr;
  engine::Button* button = nullptr;
  engine::Slider* slider = nullptr;
  int clicks = 0;
  std::vector<float> values;
};

TEST_F(HiddenWhileHeld, ASliderStopsFollowingTheFinger) {
  // The slider spans x 340 to 740, so the press is at a quarter and the drag at a half.
  Press({440, 1200});
  Press({540, 1200});
  ASSERT_FLOAT_EQ(slider->value(), 0.5f);
  Hide();
  // Followed, these would give 0.9 and then 1. The value and the last one reported must both stay
  // at 0.5.
  Press({700, 1200});
  Press({740, 1200});
  Release({740, 1200});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_FLOAT_EQ(values.back(), 0.5f);
}

TEST_F(HiddenWhileHeld, AButtonSpringsBackAndItsPressClicksNothing) {
  Press({540, 480});
  ASSERT_TRUE(button->isPressed());
  Hide();
  // Sends the held pointer again at the same spot. The button must let go because it can no longer
  // be reached, not because the finger moved.
  Press({540, 480});
  EXPECT_FALSE(button->isPressed());
  EXPECT_FLOAT_EQ(button->gameObject().localScale().x, 1);
  // Shown again with the finger still down over the button, which is the case where a release
  // could be mistaken for a click.
  group->alpha = 1;
  group->blocksRaycasts = true;
  Release({540, 480});
  EXPECT_EQ(clicks, 0) << "shown again before the release: the press was over already";
  Tap({540, 480});
  EXPECT_EQ(clicks, 1) << "a new press works as before";
}

class TogglePress : public UiFixture {
 protected:
  TogglePress() {
    engine::Image& box = ImageAt("toggle", {200, 200}, {120, 120});
    check = &ImageAt("check", {0, 0}, {90, 90}, &box.gameObject());
    // The checkmark lies over the box, so it is left out of hit testing and taps reach the toggle.
    check->raycastTarget = false;
    toggle = box.gameObject().AddComponent<engine::Toggle>();
    toggle->graphic = check;
    // Starts switched on, and before the listener is added, so the record of changes begins empty.
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
  }
  engine::Toggle* toggle = nullptr;
  engine::Image* check = nullptr;
  std::vector<bool> changes;
};

TEST_F(TogglePress, EachTapFlipsItAndTheCheckmarkFollows) {
  EXPECT_FLOAT_EQ(check->fadeAlpha(), 1);
  Tap({200, 200});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FLOAT_EQ(check->fadeAlpha(), 0);
  // Off the middle but still inside the box, which covers 140 to 260 both ways.
  Tap({210, 190});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(TogglePress, SettingTheSameStateTellsNobody) {
  // Already on, so there is nothing to report. The quiet switch to off reports nothing either, and
  // only the next call is a change that does.
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_TRUE(changes.empty());
  toggle->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

// A 400-pixel slider at x 340..740 with a handle travelling the whole width.
class SliderDrag : public UiFixture {
 protected:
  SliderDrag() {
    engine::Image& bar = ImageAt("slider", {540, 300}, {400, 40});
    auto& area = Element("area", {0, 0}, {0, 0}, &bar.gameObject());
    auto* areaRect = area.GetComponent<engine::RectTransform>();
    // Stretches the area over the bar, so the handle's anchors, as fractions of its parent, can
    // follow the value across the whole width.
    areaRect->SetAnchorMin({0, 0});
    areaRect->SetAnchorMax({1, 1});
    handle = bar.gameObject().AddComponent<engine::Slider>();
    engine::Image& knob = ImageAt("handle", {0, 0}, {40, 0}, &area);
    handle->handleRect = knob.gameObject().GetComponent<engine::RectTransform>();
    // With a range of 0 to 2, the value and the position along the bar are different numbers and
    // cannot be mixed up. The starting value of 1 is the middle.
    handle->SetMaxValue(2);
    handle->SetValueWithoutNotify(1);
    handle->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  engine::Slider* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderDrag, PressingAndDraggingPutTheValueUnderThePointer) {
  // The handle already stands in the middle, so setting a value without notifying still moves it.
  EXPECT_FLOAT_EQ(handle->handleRect->anchorMin().x, 0.5f);
  // A quarter of the way in a range of 2 is 0.5.
  Press({440, 300});  // a quarter of the way
  EXPECT_FLOAT_EQ(handle->value(), 0.5f);
  Press({540, 300});
  // The bar ends at x 740, so the value is held at the maximum of 2 and the handle at the far end.
  Press({1000, 300});  // past the end
  Release({1000, 300});
  EXPECT_FLOAT_EQ(handle->value(), 2);
  EXPECT_FLOAT_EQ(handle->handleRect->anchorMax().x, 1);
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.front(), 0.5f);
  EXPECT_FLOAT_EQ(values.back(), 2);
}

TEST_F(SliderDrag, TheRangeAndWholeNumbersConstrainTheValue) {
  handle->SetValue(5);
  EXPECT_FLOAT_EQ(handle->value(), 2);
  handle->SetMaxValue(1.5f);
  EXPECT_FLOAT_EQ(handle->value(), 1.5f) << "a lower maximum pulls the value in";
  // Rounding 1.5 gives 2, which the maximum pulls back to 1.5. The value has not changed, so
  // nothing is reported.
  handle->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(handle->value(), 1.5f) << "rounded to 2, then held inside the range";
  handle->SetMaxValue(2);
  handle->SetValue(0.6f);
  EXPECT_FLOAT_EQ(handle->value(), 1);
  // The reports come from SetValue(5), the lower maximum, the wider maximum and SetValue(0.6f), in
  // that order. Changing the range reports as well whenever it changes the value.
  EXPECT_EQ(values, (std::vector<float>{2, 1.5f, 2, 1})) << "the wider range let 1.5 round up to 2";
}

}  // namespace
}  // namespace uitest
