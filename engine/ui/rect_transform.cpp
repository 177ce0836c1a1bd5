/*
 * Turns anchors, pivot and size into a rectangle and a local position, and reads the position back
 * when other code has moved the object. Sync first settles anchoredPosition_, then writes the
 * local position and remembers both values, which the next read compares against. The Within
 * variants take the parent's rectangle from a caller that already has it; the others look it up
 * through RectOf.
 */
#include "engine/ui/rect_transform.h"

#include "engine/render/affine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_kind.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform)

namespace {
Vec2 Mix(Vec2 a, Vec2 b, Vec2 t) {
  return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}
Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

// An enabled root screen-space canvas wins over a rect transform on the same object. Its rectangle
// is centred on the origin: a size of 800 by 600 gives {-400, -300, 800, 600}.
Rect RectOf(const GameObject& object) {
  if (auto* c = FirstOfKind<Canvas>(object, ComponentKind::Canvas);
      c && c->enabled() && c->isScreenSpace() && c->isRootCanvas()) {
    Vec2 s = c->size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  if (auto* rt = FirstOfKind<RectTransform>(object, ComponentKind::RectTransform))
    return rt->rect();
  return {};
}

bool RectTransform::DrivenByCanvas() const {
  auto* c = FirstOfKind<Canvas>(gameObject(), ComponentKind::Canvas);
  return c && c->enabled() && c->isScreenSpace() && c->isRootCanvas();
}

Rect RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? RectOf(*p) : Rect{};
}

Rect RectTransform::rect() const {
  // RectOf answers from the canvas under the same conditions that DrivenByCanvas tests, so the two
  // functions cannot call each other endlessly.
  if (DrivenByCanvas()) return RectOf(gameObject());
  return RectWithin(parentRect());
}

// With a parent 200 wide, anchors at 0 and 1 and a sizeDelta of -20, the width is 180, and a pivot
// of 0.5 puts the left edge at -90. Where the anchors coincide, sizeDelta is the size itself.
Rect RectTransform::RectWithin(Rect parent) const {
  Vec2 size = Mul({parent.w, parent.h}, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The pivot also picks the point between the anchors: in a parent that starts at -100 and is 200
// wide, anchors 0 and 1 with a pivot of 0.25 give -50.
Vec2 RectTransform::AnchorReferenceWithin(Rect parent) const {
  Vec2 at = Mix(anchorMin_, anchorMax_, pivot_);
  return Vec2{parent.x, parent.y} + Mul({parent.w, parent.h}, at);
}

Vec2 RectTransform::anchoredPosition() const {
  return AnchoredPositionWithin(parentRect());
}

// A stored value changed since the last apply wins over a moved transform, and before the first
// apply the stored value is the answer.
Vec2 RectTransform::AnchoredPositionWithin(Rect parent) const {
  // A transform moved since the last layout: the position it was moved to is the truth.
  if (applied_ && anchoredPosition_ == appliedAnchored_ &&
      !(gameObject().localPosition().xy() == appliedLocal_))
    return gameObject().localPosition().xy() - AnchorReferenceWithin(parent);
  return anchoredPosition_;
}

void RectTransform::ApplyWithin(Rect parent) {
  if (DrivenByCanvas()) return;
  Vec3 local = gameObject().localPosition();
  Vec2 xy = AnchorReferenceWithin(parent) + anchoredPosition_;
  // Layout works in the plane only, so the depth is carried over.
  gameObject().SetLocalPosition({xy.x, xy.y, local.z});
  appliedLocal_ = xy;
  appliedAnchored_ = anchoredPosition_;
  applied_ = true;
}

void RectTransform::Sync() {
  SyncWithin(parentRect());
}

void RectTransform::SyncWithin(Rect parent) {
  anchoredPosition_ = AnchoredPositionWithin(parent);
  ApplyWithin(parent);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  Apply();
}

// Changing the anchors or the pivot keeps anchoredPosition (the element moves with its
// new reference point), as layouts are authored in those terms.
void RectTransform::SetAnchorMin(Vec2 v) {
  // Must come before the anchor changes: a moved object's anchoredPosition_ has to be measured
  // from the old reference point, which is gone after the assignment.
  Sync();
  anchorMin_ = v;
  Apply();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Sync();
  anchorMax_ = v;
  Apply();
}

void RectTransform::SetPivot(Vec2 v) {
  Sync();
  pivot_ = v;
  Apply();
}

// The reference point depends on the anchors and pivot but not on the size, so this object's
// position needs no new apply.
void RectTransform::SetSizeDelta(Vec2 v) {
  sizeDelta_ = v;
}

// Solves RectWithin for sizeDelta_: a width of 150 in a parent 200 wide with anchors 0 and 1
// stores -50.
void RectTransform::SetSize(Vec2 size) {
  Rect parent = parentRect();
  sizeDelta_ = size - Mul({parent.w, parent.h}, anchorMax_ - anchorMin_);
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  Affine2 m = Affine2::WorldOf(gameObject());
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
          m.Apply({r.x + r.w, r.y})};
}

Canvas* RectTransform::canvas() const {
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = FirstOfKind<Canvas>(*o, ComponentKind::Canvas); c && c->enabled())
      return c->rootCanvas();
  return nullptr;
}

}  // namespace engine
