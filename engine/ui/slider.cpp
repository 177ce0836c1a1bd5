/*
 * Keeps a value within its range and shows it through the anchors of the fill and the handle. The
 * setters all end in Set, which constrains, stores and shows the value before notifying, so
 * listeners see the finished state. Pointer input enters through FollowPointer, which turns a
 * screen point into a fraction of the area's width.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/input/pointer_event_data.h"
#include "engine/scene/game_object.h"
#include "engine/ui/screen_rect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider)

float Slider::Constrained(float v) const {
  // The bounds may be given in either order, while std::clamp needs the lower one first. With
  // whole numbers and a range of 0 to 2.5, 2.7 rounds to 3 and ends at 2.5.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  // Rounded first, so that the value never leaves the range even when a bound is not whole.
  return std::clamp(whole_ ? std::round(v) : v, lo, hi);
}

// Equal bounds give 0 rather than a division by zero. Reversed bounds work too: 7.5 between a
// minimum of 10 and a maximum of 0 is 0.25.
float Slider::normalizedValue() const {
  return max_ == min_ ? 0.0f : Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::Set(float v, bool notify) {
  float next = Constrained(v);
  bool changed = next != value_;
  value_ = next;
  // Needed even when the value stays put, because a new bound shifts its fraction: 5 stands at 0.5
  // in 0 to 10 but at 0.25 in 0 to 20.
  ShowValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

void Slider::ShowValue() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->SetAnchorMin({0, fill->anchorMin().y});
    fill->SetAnchorMax({t, fill->anchorMax().y});
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->SetAnchorMin({t, handle->anchorMin().y});
    handle->SetAnchorMax({t, handle->anchorMax().y});
  }
}

void Slider::FollowPointer(Vec2 screen) {
  if (!IsInteractable()) return;
  // The handle travels its parent's width; without a handle, the fill's or the slider's.
  const GameObject* area = &gameObject();
  if (RectTransform* handle = handleRect.get(); handle && handle->gameObject().parent())
    area = handle->gameObject().parent();
  else if (RectTransform* fill = fillRect.get(); fill && fill->gameObject().parent())
    area = fill->gameObject().parent();
  Vec2 local;
  if (!ScreenToLocal(*area, screen, local)) return;
  Rect r = RectOf(*area);
  if (r.w == 0) return;
  // In a rectangle starting at -100 and 200 wide, a local x of -25 gives 0.375. Points beyond
  // either end are clamped to it.
  SetNormalizedValue((local.x - r.x) / r.w);
}

void Slider::OnPointerDown() {
  FollowPointer(Input::mousePosition());
}
void Slider::OnBeginDrag(const PointerEventData& e) {
  FollowPointer(e.position);
}
void Slider::OnDrag(const PointerEventData& e) {
  FollowPointer(e.position);
}

}  // namespace engine
