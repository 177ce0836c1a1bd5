#pragma once
// A horizontal slider from minValue (left) to maxValue (right). Pressing on it or dragging
// moves the value to the pointer; every change of the value tells the onValueChanged
// listeners. The fill rectangle stretches from the left to the value and the handle stands
// at it (both by their anchors); the handle moves within its parent's rectangle.

#include "engine/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Selectable::Reflect(f);
    f.template AddProperty<float>(
         "minValue", [](const Self& s) { return s.minValue(); },
         [](Self& s, const float& v) { s.SetMinValue(v); })
        .template AddProperty<float>(
            "maxValue", [](const Self& s) { return s.maxValue(); },
            [](Self& s, const float& v) { s.SetMaxValue(v); })
        .template AddProperty<bool>(
            "wholeNumbers", [](const Self& s) { return s.wholeNumbers(); },
            [](Self& s, const bool& v) { s.SetWholeNumbers(v); })
        .template AddProperty<float>(
            "value", [](const Self& s) { return s.value(); },
            [](Self& s, const float& v) { s.SetValueWithoutNotify(v); })
        .Add("fillRect", &Self::fillRect)
        .Add("handleRect", &Self::handleRect);
  }

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  float value() const { return value_; }
  float normalizedValue() const;

  // Each keeps the value inside the range (telling the listeners if that moves it).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, Clamp01(t))); }

  void Awake() override { ShowValue(); }
  void OnPointerDown() override;
  void OnBeginDrag(const PointerEventData&) override;
  void OnDrag(const PointerEventData&) override;

 private:
  float Constrained(float v) const;
  void Set(float v, bool notify);
  void FollowPointer(Vec2 screen);
  void ShowValue();

  float min_ = 0;
  float max_ = 1;
  bool whole_ = false;
  float value_ = 0;
};

}  // namespace engine
