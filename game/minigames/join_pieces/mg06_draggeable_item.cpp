/*
 * Drags a group of picture pieces and joins it to a fitting neighbour at the release. OnBeginDrag
 * records the grab offset, OnDrag moves the group's holder within the play area, and OnEndDrag
 * calls RebuildUI, which picks the nearest match and has JoinOnto attach the group, before the
 * controller checks for a win. Membership of a group is not stored: it is read from the hierarchy
 * each time, so giving one holder a new parent merges two groups. Without a stage reference the
 * holder lookups give null, and neither dragging nor joining does anything.
 */
#include "game/minigames/join_pieces/mg06_draggeable_item.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/play_area.h"
#include "game/minigames/join_pieces/mg06_stage.h"
#include "game/minigames/join_pieces/minigame06.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG06_DraggeableItem)

namespace {

// The rectangle's own size, without any scale. An object with no RectTransform gives zero and so
// counts as a point in the bounds below.
engine::Vec2 SizeOf(const engine::GameObject& o) {
  if (auto* rect = o.GetComponent<engine::RectTransform>()) {
    const engine::Rect r = rect->rect();
    return {r.w, r.h};
  }
  return {};
}

}  // namespace

std::string MG06_DraggeableItem::Where() const {
  return "MG06_DraggeableItem on " + engine::World::PathOf(gameObject());
}

void MG06_DraggeableItem::Start() {
  ZAxis = gameObject().position().z;
  parent = gameObject().parent();
  // A stage already set is kept; otherwise the search goes upwards from the parent.
  if (!MG06_Stage && gameObject().parent())
    MG06_Stage = gameObject().parent()->GetComponentInParent<piecewise::MG06_Stage>();
  if (!MG06_Stage)
    engine::Log::Warning(Where() + ": not inside a stage; it cannot be joined to anything");
  else if (!groupHolder())
    engine::Log::Warning(Where() + ": not inside a holder of its own under its stage; it "
                                   "cannot be dragged");
  if (!gameObject().GetComponent<engine::Collider2D>())
    engine::Log::Warning(Where() + ": has no 2D collider; it cannot touch its neighbours, so "
                                   "nothing joins it");
}

Minigame06* MG06_DraggeableItem::controller() const {
  piecewise::MG06_Stage* stage = MG06_Stage.get();
  return stage ? stage->Minigame06.get() : nullptr;
}

engine::GameObject* MG06_DraggeableItem::holder() const {
  engine::GameObject* h = gameObject().parent();
  piecewise::MG06_Stage* stage = MG06_Stage.get();
  // A piece lying directly under the stage has no holder; returning the stage would let a drag
  // move the whole picture.
  if (!h || !stage || h == &stage->gameObject()) return nullptr;
  return h;
}

engine::GameObject* MG06_DraggeableItem::groupHolder() const {
  piecewise::MG06_Stage* stage = MG06_Stage.get();
  if (!stage || !holder()) return nullptr;
  // Climbs until the next parent is the stage. With stage > A > B > piece, holder() is B and this
  // returns A, so all pieces below A form one group.
  for (engine::GameObject* o = holder(); o; o = o->parent())
    if (o->parent() == &stage->gameObject()) return o;
  return nullptr;
}

bool MG06_DraggeableItem::SameGroup(const MG06_DraggeableItem& other) const {
  engine::GameObject* mine = groupHolder();
  // Two pieces that both lack a group holder do not count as together, although both lookups give
  // null.
  return mine && mine == other.groupHolder();
}

std::vector<MG06_DraggeableItem*> MG06_DraggeableItem::GroupPieces() const {
  engine::GameObject* group = groupHolder();
  // A piece outside any group answers with itself, so the list is not empty for it and the bounds
  // still have a piece to measure.
  if (!group) return {const_cast<MG06_DraggeableItem*>(this)};
  return group->GetComponentsInChildren<MG06_DraggeableItem>();
}

engine::Rect MG06_DraggeableItem::SettledBounds(engine::Vec2 at) const {
  engine::Rect out{};
  bool any = false;
  for (MG06_DraggeableItem* piece : GroupPieces()) {
    const engine::Vec2 size = SizeOf(piece->gameObject());
    // Once the glides end, joined holders rest at zero from the one carrying them, which leaves
    // only the piece's offset in its own holder. With `at` (100, 50), a 40 by 40 piece at local
    // (20, 0) spans x 100 to 140 and y 30 to 70.
    const engine::Vec2 centre = at + piece->gameObject().localPosition().xy();
    const engine::Rect r{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    out = any ? engine::Union(out, r) : r;
    any = true;
  }
  return out;
}

engine::Rect MG06_DraggeableItem::DrawnBounds() const {
  engine::Rect out{};
  bool any = false;
  for (MG06_DraggeableItem* piece : GroupPieces()) {
    const engine::Vec2 size = SizeOf(piece->gameObject());
    const engine::Vec2 centre = piece->gameObject().position().xy();
    const engine::Rect r{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    out = any ? engine::Union(out, r) : r;
    any = true;
  }
  return out;
}

void MG06_DraggeableItem::Lift() {
  engine::GameObject* group = groupHolder();
  if (!group || !group->parent()) return;
  // Later siblings are drawn over earlier ones, so the last index is the front: with 5 children
  // that is 4.
  group->SetSiblingIndex(static_cast<int>(group->parent()->childCount()) - 1);
  engine::GameObject& stage = *group->parent();
  if (stage.parent()) stage.SetSiblingIndex(static_cast<int>(stage.parent()->childCount()) - 1);
}

void MG06_DraggeableItem::OnBeginDrag(const engine::PointerEventData& data) {
  // Cleared first, so that after any early return below OnDrag and OnEndDrag do nothing.
  dragging_ = false;
  engine::GameObject* group = groupHolder();
  Minigame06* game = controller();
  if (!group || !game || game->won()) return;
  // A group that a hint is moving takes no input until it is in place.
  for (MG06_DraggeableItem* piece : GroupPieces())
    if (game->IsHintMoving(piece->gameObject())) return;
  // Caught while gliding: the group stays in the hand instead of finishing the glide.
  Minigame::StartMove(*group);
  tempTween = {};
  // The point first pressed stays under the finger, wherever the piece lies in its picture.
  engine::Vec2 pressed = data.worldPosition.xy();
  if (engine::Camera* camera = engine::Camera::main())
    pressed = camera->ScreenToWorldPoint({data.pressPosition, 0}).xy();
  // A holder at (10, 5) pressed at (7, 4) gives (3, 1). OnDrag adds this to the pointer, so the
  // group does not jump to centre itself under the finger.
  grabOffset_ = group->position().xy() - pressed;
  dragging_ = true;
  Lift();
}

void MG06_DraggeableItem::ClampInto(engine::Vec3& holderAt) const {
  engine::GameObject* group = groupHolder();
  Minigame06* game = controller();
  if (!group || !game) return;
  // The group as drawn, moved with its holder: glides inside it go on while it is held.
  const engine::Rect drawn = DrawnBounds();
  // The box is tested where the move would put it: if the holder goes from x 100 to 130, a box
  // starting at 50 is tested from 80. The correction found is then added to the holder's position.
  const engine::Vec2 shift = holderAt.xy() - group->position().xy();
  const engine::Rect area = PlayArea::Within(game->PlayArea());
  const engine::Vec2 into =
      PlayArea::OffsetInto(area, {drawn.x + shift.x, drawn.y + shift.y, drawn.w, drawn.h});
  holderAt.x += into.x;
  holderAt.y += into.y;
}

void MG06_DraggeableItem::OnDrag(const engine::PointerEventData& data) {
  if (!dragging_) return;
  engine::GameObject* group = groupHolder();
  Minigame06* game = controller();
  if (!group || !game) {
    dragging_ = false;
    return;
  }
  for (MG06_DraggeableItem* piece : GroupPieces())
    if (game->IsHintMoving(piece->gameObject())) {
      dragging_ = false;  // a hint took the group out of the hand
      return;
    }
  engine::Vec3 at{data.worldPosition.xy() + grabOffset_, group->position().z};
  ClampInto(at);
  group->SetPosition(at);
}

void MG06_DraggeableItem::OnEndDrag(const engine::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  // The join comes before the win check, so CheckWin runs on the board as the release leaves it.
  // The touched piece that RebuildUI may have noted is cleared in between.
  RebuildUI();
  CollidedItem.Reset(nullptr);
  if (Minigame06* game = controller()) game->CheckWin();
}

void MG06_DraggeableItem::OnDisable() {
  // Ends the drag without the join attempt and win check of a normal release.
  dragging_ = false;
}

void MG06_DraggeableItem::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(kDropZoneTag)) return;
  CollidedItem = other.gameObject().GetComponent<MG06_DraggeableItem>();
}

void MG06_DraggeableItem::OnTriggerStay2D(engine::Collider2D& other) {
  // Fills the field only while it is empty, for instance after leaving one neighbour while still
  // touching another, since any exit clears it.
  if (CollidedItem || !other.gameObject().CompareTag(kDropZoneTag)) return;
  CollidedItem = other.gameObject().GetComponent<MG06_DraggeableItem>();
}

void MG06_DraggeableItem::OnTriggerExit2D(engine::Collider2D&) {
  CollidedItem.Reset(nullptr);
}

bool MG06_DraggeableItem::RebuildUI() {
  engine::GameObject* group = groupHolder();
  if (!group) return false;
  // What every piece of the group overlaps now, not what it brushed on the way: a piece
  // of another group of this picture, numbered next to it, whose group lies close enough
  // to where the two must be relative to each other (their carrying holders on one origin).
  MG06_DraggeableItem* best = nullptr;
  MG06_DraggeableItem* mover = nullptr;
  float bestDistance = 0;
  for (MG06_DraggeableItem* mine : GroupPieces()) {
    auto* own = mine->gameObject().GetComponent<engine::Collider2D>();
    if (!own) continue;
    for (engine::Collider2D* hit : engine::Physics2D::OverlapsOf(*own)) {
      if (!hit->gameObject().CompareTag(kDropZoneTag)) continue;
      auto* other = hit->gameObject().GetComponent<MG06_DraggeableItem>();
      if (!other || other->MG06_Stage.get() != mine->MG06_Stage.get() || other->SameGroup(*mine))
        continue;
      // Piece 3 fits only pieces 2 and 4 of the same Type.
      if (other->Type != mine->Type || std::abs(other->Index - mine->Index) != 1) continue;
      engine::GameObject* theirs = other->groupHolder();
      if (!theirs || !other->holder()) continue;
      // Measured between the carrying holders, not the pieces: they coincide when the groups fit
      // exactly, so the distance is the remaining misplacement. With DistanceCheck 30, groups 18
      // apart can join, while exactly 30 is too far.
      const float d = engine::Vec2::Distance(group->position().xy(), theirs->position().xy());
      const float radius = mine->DistanceCheck;
      if (!(d < radius)) continue;
      // The nearest candidate wins, and on equal distances the one found first stays.
      if (!best || d < bestDistance) {
        best = other;
        mover = mine;
        bestDistance = d;
      }
    }
  }
  if (!best) return false;
  CollidedItem = best;
  // The matching piece need not be the one dragged. Both share the carrying holder, so the whole
  // group moves either way.
  mover->JoinOnto(*best);
  return true;
}

engine::Tween MG06_DraggeableItem::JoinOnto(MG06_DraggeableItem& target) {
  engine::GameObject* group = groupHolder();
  engine::GameObject* onto = target.holder();
  if (!group || !onto) return {};
  // The piece whose holder carried the group is now held by the other.
  MG06_DraggeableItem* carried = nullptr;
  // Looked up before the holder gets its new parent; afterwards GroupPieces would return the
  // pieces of both groups.
  for (MG06_DraggeableItem* piece : GroupPieces())
    if (piece->holder() == group) carried = piece;
  Minigame::StartMove(*group);
  // The world position is kept, so the group stays where it was dropped and the glide then brings
  // its local position to zero.
  group->SetParent(onto, true);
  engine::Tween glide = engine::Tween::LocalMove(*group, {0, 0, 0}, kGlideSeconds);
  tempTween = glide;
  if (carried) carried->canDrag = false;
  // Rises by one for each join, however many pieces the group brings along.
  if (piecewise::MG06_Stage* stage = MG06_Stage.get()) stage->NextPieceIndex += 1;
  return glide;
}

void MG06_DraggeableItem::ResetCollider() {
  auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!box || !rect) {
    engine::Log::Error(Where() + ": needs a BoxCollider2D and a RectTransform to size its collider");
    return;
  }
  const engine::Rect r = rect->rect();
  // The margin counts twice, once for each side: a 100 by 80 rectangle with TouchMargin 5 gives a
  // box of 110 by 90.
  box->size = {r.w + 2 * TouchMargin, r.h + 2 * TouchMargin};
}

}  // namespace piecewise
