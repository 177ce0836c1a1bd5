#pragma once
// A UI element's rectangle, laid out inside its parent's: the anchors pick a point (or a
// stretch) of the parent's rectangle as fractions, the pivot is the element's own origin as
// a fraction of its size, anchoredPosition places the pivot relative to the anchors and
// sizeDelta is the size beyond the anchors' span. Units are canvas units: reference pixels
// on a screen-space canvas.
//
// The object's local position follows anchoredPosition. Code that moves the object's
// transform instead (a drag, a move tween) is honoured too: the next layout pass derives
// anchoredPosition from where the object was put.

#include <array>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.template AddProperty<Vec2>(
         "anchorMin", [](const Self& s) { return s.anchorMin(); },
         [](Self& s, const Vec2& v) { s.SetAnchorMin(v); })
        .template AddProperty<Vec2>(
            "anchorMax", [](const Self& s) { return s.anchorMax(); },
            [](Self& s, const Vec2& v) { s.SetAnchorMax(v); })
        .template AddProperty<Vec2>(
            "anchoredPosition", [](const Self& s) { return s.anchoredPosition(); },
            [](Self& s, const Vec2& v) { s.SetAnchoredPosition(v); })
        .template AddProperty<Vec2>(
            "sizeDelta", [](const Self& s) { return s.sizeDelta(); },
            [](Self& s, const Vec2& v) { s.SetSizeDelta(v); })
        .template AddProperty<Vec2>(
            "pivot", [](const Self& s) { return s.pivot(); },
            [](Self& s, const Vec2& v) { s.SetPivot(v); });
  }

  void Awake() override { Sync(); }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // Where the pivot stands relative to the anchors, following any move of the transform.
  Vec2 anchoredPosition() const;

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  // Sets the size while keeping the anchors (sizeDelta follows).
  void SetSize(Vec2 size);

  // The rectangle in the object's own units, relative to its pivot.
  Rect rect() const;
  // The same, given the parent's rectangle (walks that already know it skip the lookup).
  Rect RectWithin(Rect parent) const;
  // The rectangle of the parent (a canvas, another rect transform, or an empty one).
  Rect parentRect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;

  // Brings the object's local position and anchoredPosition into agreement (layout pass).
  void Sync();
  void SyncWithin(Rect parent);

  // The canvas this element belongs to (nearest enabled one above or on it), if any.
  Canvas* canvas() const;

 private:
  Vec2 AnchorReference() const { return AnchorReferenceWithin(parentRect()); }
  Vec2 AnchorReferenceWithin(Rect parent) const;
  Vec2 AnchoredPositionWithin(Rect parent) const;
  void Apply() { ApplyWithin(parentRect()); }
  void ApplyWithin(Rect parent);
  bool DrivenByCanvas() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  // What the last layout wrote, to tell a moved transform from a changed anchoredPosition.
  Vec2 appliedLocal_{};
  Vec2 appliedAnchored_{};
  bool applied_ = false;
};

// The size of an object's rectangle: its rect transform's, or its screen-space canvas's.
Rect RectOf(const class GameObject& object);

}  // namespace engine
