/*
 * Lets the player carry one item between columns: a drag lifts it out of its column, follows the
 * pointer inside the play area, and on release lands it elsewhere or sends it home. OnBeginDrag
 * sets dragging_, without which OnDrag and the landing in OnEndDrag do nothing, so a refused
 * pick-up stays refused for the whole gesture. DropZoneParent is the owning column and the way to
 * the controller. DropZoneCollided only carries the target from OnEndDrag to RebuildUI.
 */
#include "game/minigames/column_sort/mg04_draggeable_item.h"
#include "game/minigames/contract/ui_piece_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/column_sort/mg04_drop_zone.h"
#include "game/minigames/column_sort/minigame04.h"
#include "game/minigames/contract/play_area_clamp.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG04_DraggeableItem)

void MG04_DraggeableItem::Start() {
  ZAxis = gameObject().position().z;
  if (engine::GameObject* parent = gameObject().parent())
    DropZoneParent = parent->GetComponentInParent<MG04_DropZone>();
  if (!DropZoneParent)
    engine::Log::Warning("MG04_DraggeableItem on " + engine::World::PathOf(gameObject()) +
                         ": not inside a column; it cannot be dropped anywhere");
}

void MG04_DraggeableItem::OnBeginDrag(const engine::PointerEventData&) {
  // An item that cannot move keeps its glide: stopping it would leave it between slots.
  if (!canDrag) return;
  // The controller is reached through the column, so an item without a column skips the hint check
  // and can still be picked up.
  MG04_DropZone* home = DropZoneParent.get();
  if (piecewise::Minigame04* controller = home ? home->Minigame04.get() : nullptr;
      controller && controller->IsHintMoving(gameObject()))
    return;
  // Caught while gliding: it stays in the hand instead of finishing the glide.
  Minigame::StartMove(gameObject());
  dragging_ = true;
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAudioClip(SoundName::CANPUTDOWN);
  Lift();
}

// The canvas draws later children on top: while held, the item is the controller's last
// child so that it passes over the columns after its own instead of under them.
void MG04_DraggeableItem::Lift() {
  MG04_DropZone* home = DropZoneParent.get();
  piecewise::Minigame04* controller = home ? home->Minigame04.get() : nullptr;
  // Without a controller lifted_ stays false, so PutBack has nothing to undo.
  if (!controller || lifted_) return;
  gameObject().SetParent(&controller->gameObject(), true);
  lifted_ = true;
}

void MG04_DraggeableItem::PutBack() {
  if (!lifted_) return;
  // Cleared before the reparenting, so one lift is undone once even if OnEndDrag and OnDisable
  // both call this.
  lifted_ = false;
  if (MG04_DropZone* home = DropZoneParent.get()) gameObject().SetParent(&home->gameObject(), true);
}

void MG04_DraggeableItem::OnDisable() {
  // With dragging_ cleared, a release that still arrives cannot land the item on a column.
  dragging_ = false;
  PutBack();
}

void MG04_DraggeableItem::OnDrag(const engine::PointerEventData& data) {
  if (!canDrag || !dragging_) return;
  const engine::Vec2 to = KeepInPlayArea(gameObject(), data.worldPosition.xy());
  gameObject().SetPosition({to.x, to.y, ZAxis});
}

void MG04_DraggeableItem::OnEndDrag(const engine::PointerEventData&) {
  // Comes before the checks so that a lifted item returns to its column even if canDrag was
  // cleared during the drag.
  PutBack();
  if (!canDrag || !dragging_) return;
  dragging_ = false;
  // Where it lands is what it lies over now, not a column it brushed on the way.
  DropZoneCollided = ColumnUnder();
  RebuildUI();
  // The target was for this release only; a later RebuildUI must not find it.
  DropZoneCollided.Reset(nullptr);
  // Read after RebuildUI, because a landing changes DropZoneParent to the new column.
  MG04_DropZone* column = DropZoneParent.get();
  if (piecewise::Minigame04* controller = column ? column->Minigame04.get() : nullptr)
    controller->CheckWin();
}

MG04_DropZone* MG04_DraggeableItem::ColumnUnder() const {
  const auto* own = gameObject().GetComponent<engine::Collider2D>();
  if (!own) return nullptr;
  MG04_DropZone* nearest = nullptr;
  float best = 0;
  for (engine::Collider2D* other : engine::Physics2D::OverlapsOf(*own)) {
    engine::GameObject& zone = other->gameObject();
    if (!zone.CompareTag(kDropZoneTag)) continue;
    MG04_DropZone* column = zone.GetComponent<MG04_DropZone>();
    if (!column || column == DropZoneParent.get()) continue;
    // Only the horizontal distance counts. With the item at x 2.0 and columns at 1.2 and 3.5, the
    // distances 0.8 and 1.5 choose the first; on a tie the earlier overlap is kept.
    const float d = std::abs(zone.position().x - gameObject().position().x);
    if (!nearest || d < best) {
      nearest = column;
      best = d;
    }
  }
  return nearest;
}

void MG04_DraggeableItem::RebuildUI() {
  MG04_DropZone* home = DropZoneParent.get();
  MG04_DropZone* target = DropZoneCollided.get();
  if (!home) {
    engine::Log::Warning("MG04_DraggeableItem on " + engine::World::PathOf(gameObject()) +
                         ": dropped without a column of its own; it stays where it was let go");
    return;
  }
  // The lists are still untouched here, so laying out home glides the item, its last entry, back
  // to its slot.
  if (!target || target->IsMaxPosition()) {
    home->RebuildLayout();
    return;
  }
  auto& from = home->ListChildren;
  from.erase(std::remove_if(from.begin(), from.end(),
                            [this](const auto& item) { return item.get() == this; }),
             from.end());
  target->ListChildren.emplace_back(this);
  // Home no longer lists the item, so this unlocks the one that lay beneath it.
  home->RebuildLayout();
  DropZoneParent = target;
  gameObject().SetParent(&target->gameObject(), true);
  // Needs the item already appended: the last entry is the one that glides into place and stays
  // draggable, while the former top is locked.
  target->RebuildLayout();
  if (SoundManager* sounds = SoundManager::Instance()) {
    sounds->PlayAudioClip(SoundName::PAPERDOWN);
    if (target->IsComplete()) sounds->PlayAudioClip(SoundName::CORRECT);
  }
  if (piecewise::Minigame04* controller = target->Minigame04.get()) controller->PlayerMoved();
}

void MG04_DraggeableItem::MoveToRightPosition(engine::Vec3 rightPos) {
  Minigame::StartMove(gameObject());
  engine::Tween::Move(gameObject(), rightPos, kGlideSeconds);
}

void MG04_DraggeableItem::ResetCollider() {
  FitBoxToRect(gameObject(), "MG04_DraggeableItem on " + engine::World::PathOf(gameObject()));
}

}  // namespace piecewise
