/*
 * Carries a piece from press to placement. A press goes through Lift, moves through Follow and
 * letting go through Release, which looks up the spot under the piece and lets RebuildUI snap it,
 * send it back or leave it. held_ ties the three steps together, and canDrag, cleared on
 * placement, closes them for good. A hint places the piece by MoveToRightPos instead, even out of
 * the player's hand. Trigger contacts keep CollidedItem up to date between releases.
 */
#include "game/minigames/contract/ui_piece_fit.h"
#include "game/minigames/place_pieces/mg07_draggeable_item.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/pointer_in_world.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/contract/play_area_clamp.h"
#include "game/minigames/place_pieces/mg07_drop_zone.h"
#include "game/minigames/place_pieces/mg07_stage.h"
#include "game/minigames/place_pieces/minigame07.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG07_DraggeableItem)

namespace {

void Play(SoundName sound) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayAudioClip(sound);
}

// Depth is left out, since a piece keeps its own ZAxis while its spot may lie at another. The
// result stays squared, so callers compare it with a squared limit.
float SquaredDistanceXY(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

std::string MG07_DraggeableItem::Where() const {
  return "MG07_DraggeableItem on " + engine::World::PathOf(gameObject());
}

// Null when the piece has no stage or the stage names no game, so callers test it before use.
Minigame07* MG07_DraggeableItem::controller() const {
  piecewise::MG07_Stage* stage = MG07_Stage.get();
  return stage ? stage->Minigame07.get() : nullptr;
}

// The place and depth held here are what the glide back returns to, so the piece must stand at its
// starting place by now. A stage already set in the level is kept; otherwise the nearest one from
// the parent upwards is taken.
void MG07_DraggeableItem::Start() {
  initPos = gameObject().position().xy();
  ZAxis = gameObject().position().z;
  if (!MG07_Stage && gameObject().parent())
    MG07_Stage = gameObject().parent()->GetComponentInParent<piecewise::MG07_Stage>();
  if (!MG07_Stage)
    engine::Log::Warning(Where() + ": not inside a stage; it has no spot and is never placed");
  if (!gameObject().GetComponent<engine::Collider2D>())
    engine::Log::Warning(Where() + ": has no 2D collider; it cannot be pressed or laid on its spot");
}

// Without a controller no hint can be moving the piece, so canDrag alone decides.
bool MG07_DraggeableItem::CanTakePress() const {
  if (!canDrag) return false;
  const Minigame07* game = controller();
  return !(game && game->IsHintMoving(gameObject()));
}

void MG07_DraggeableItem::OnPointerDown() {
  Lift();
}

void MG07_DraggeableItem::OnPointerDrag() {
  // With no pointer position to read, the piece stays where it is until the next drag event.
  if (std::optional<engine::Vec2> pointer = engine::PointerInWorld()) Follow(*pointer);
}

void MG07_DraggeableItem::OnPointerUp() {
  Release();
}

void MG07_DraggeableItem::OnDisable() {
  held_ = false;
}

// The hold is cleared first, so a refused press leaves held_ false and the Follow and Release
// after it do nothing.
bool MG07_DraggeableItem::Lift() {
  held_ = false;
  if (!CanTakePress()) return false;
  // A piece caught while it glides back stays in the hand instead of finishing the glide.
  Minigame::StartMove(gameObject());
  tempTween = {};
  held_ = true;
  Play(SoundName::PAPERTOUCH);
  engine::Tween::RotateZ(gameObject(), rot, kTiltSeconds);
  engine::Tween::Scale(gameObject(), kLiftScale, kTiltSeconds);
  // The held piece passes over every other piece and spot, of its stage and the others.
  if (engine::GameObject* parent = gameObject().parent()) {
    // The last index is the child count less one: among 4 children the piece goes to 3. Its parent
    // is then moved last among its own siblings in the same way.
    gameObject().SetSiblingIndex(static_cast<int>(parent->childCount()) - 1);
    if (engine::GameObject* above = parent->parent())
      parent->SetSiblingIndex(static_cast<int>(above->childCount()) - 1);
  }
  return true;
}

void MG07_DraggeableItem::Follow(engine::Vec2 pointerWorld) {
  if (!held_) return;
  // A hint took the piece out of the hand: it is no longer draggable.
  if (!canDrag) {
    held_ = false;
    return;
  }
  const engine::Vec2 to = KeepInPlayArea(gameObject(), pointerWorld);
  gameObject().SetPosition({to.x, to.y, ZAxis});
  Play(SoundName::PAPERMOVEMENT);
}

// The order matters: the spot is looked up before RebuildUI reads it, and the win is checked after
// a snap has marked the spot done. A piece a hint took while held leaves early, so its flight is
// not disturbed.
void MG07_DraggeableItem::Release() {
  if (!held_) return;
  held_ = false;
  if (!canDrag) return;
  // What the piece lies over now decides, not the last contact remembered on the way.
  CollidedItem = OwnSpotUnder();
  RebuildUI();
  // Snap clears canDrag and runs its own scaling, so only a piece that was not placed is brought
  // back to full size here.
  if (canDrag) Settle();
  if (Minigame07* game = controller()) game->CheckWin();
  Play(SoundName::PAPERDOWN);
}

void MG07_DraggeableItem::Settle() {
  engine::Tween::Scale(gameObject(), 1.0f, kTiltSeconds);
}

// Writes to the out parameter only when it answers true. A piece with no stage skips the parent
// test and accepts a spot by tag and Type alone.
bool MG07_DraggeableItem::IsOwnSpot(const engine::Collider2D& other, MG07_DropZone** spot) const {
  if (!other.gameObject().CompareTag(MG07_DropZone::kTag)) return false;
  MG07_DropZone* zone = other.gameObject().GetComponent<MG07_DropZone>();
  if (!zone || zone->Type != Type) return false;
  // A spot of the same Type in another stage belongs to another piece.
  const engine::GameObject* stage = MG07_Stage ? &MG07_Stage->gameObject() : nullptr;
  if (stage && zone->gameObject().parent() != stage) return false;
  *spot = zone;
  return true;
}

void MG07_DraggeableItem::OnTriggerEnter2D(engine::Collider2D& other) {
  MG07_DropZone* spot = nullptr;
  if (IsOwnSpot(other, &spot)) CollidedItem = spot;
}

void MG07_DraggeableItem::OnTriggerStay2D(engine::Collider2D& other) {
  MG07_DropZone* spot = nullptr;
  // Fills the field only when it is empty, so a contact already remembered is not replaced by
  // another spot the piece also touches.
  if (!CollidedItem && IsOwnSpot(other, &spot)) CollidedItem = spot;
}

void MG07_DraggeableItem::OnTriggerExit2D(engine::Collider2D&) {
  CollidedItem.Reset(nullptr);
}

// Asks the physics for the overlaps at this moment. The piece's own collider is the probe, so a
// piece without one finds no spot.
MG07_DropZone* MG07_DraggeableItem::OwnSpotUnder() const {
  const auto* own = gameObject().GetComponent<engine::Collider2D>();
  if (!own) return nullptr;
  MG07_DropZone* nearest = nullptr;
  float best = 0;
  for (engine::Collider2D* hit : engine::Physics2D::OverlapsOf(*own)) {
    MG07_DropZone* spot = nullptr;
    if (!IsOwnSpot(*hit, &spot)) continue;
    // A free spot before a taken one, then the nearer.
    const float d = SquaredDistanceXY(spot->gameObject().position(), gameObject().position()) +
                    (spot->isDone ? 1e6f : 0.0f);
    // The penalty puts taken spots last: a free spot 10 units away scores 100, while a taken one
    // right under the piece scores 1000000.
    if (!nearest || d < best) {
      nearest = spot;
      best = d;
    }
  }
  return nearest;
}

void MG07_DraggeableItem::RebuildUI() {
  MG07_DropZone* spot = CollidedItem.get();
  if (spot && spot->Type == Type) {
    const float d2 = SquaredDistanceXY(spot->gameObject().position(), gameObject().position());
    // Both sides are squared and the limit itself is outside: with DistanceCheck 5, a piece 3
    // across and 4 up gives 25, which is not below 25, so it does not snap.
    if (d2 < DistanceCheck * DistanceCheck && !spot->isDone) Snap(*spot);
    // Over its own spot but too far off, or with the spot taken, the piece stays where it was let
    // go; the glide back below is only for a piece over no spot of its own.
    return;
  }
  // Only a drop below the starting height returns: from a start at y 2, letting go at 1.5 glides
  // back and letting go at 2.5 stays.
  if (!spot && backToInitPos && gameObject().position().y < initPos.y) {
    Minigame::StartMove(gameObject());
    // Back to where it started, at its own depth.
    tempTween = engine::Tween::Move(gameObject(), {initPos.x, initPos.y, ZAxis}, kBackSeconds);
  }
}

// Places the piece for good. The flags change at once while the glide still runs, so during those
// 0.3 seconds the piece cannot be lifted again and no other piece can snap into the spot. The
// completion callback holds a reference and tests it, since the piece may be gone by then.
void MG07_DraggeableItem::Snap(MG07_DropZone& spot) {
  engine::Log::Info("Move");
  Minigame::StartMove(gameObject());
  tempTween = engine::Tween::Move(gameObject(), spot.gameObject().position(), kSnapSeconds)
                  .OnComplete([self = ref<MG07_DraggeableItem>()] {
                    if (MG07_DraggeableItem* p = self.get()) p->CollidedItem.Reset(nullptr);
                  });
  engine::Tween::Scale(gameObject(), 1.0f, kSnapSeconds);
  canDrag = false;
  spot.isDone = true;
  gameObject().SetRotation(spot.gameObject().rotation());
  if (auto* box = spot.gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  DisableCollision();
  Play(SoundName::CORRECT);
  // The position is capped at the last child: with 6 children the piece takes 5, with 20 it takes
  // 10.
  if (engine::GameObject* parent = gameObject().parent())
    gameObject().SetSiblingIndex(std::min(kPlacedSiblingIndex, static_cast<int>(parent->childCount()) - 1));
}

void MG07_DraggeableItem::StopCatchingPresses() {
  // A placed piece lets presses through to whatever lies under it.
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->raycastTarget = false;
}

// Used by a snap, once the piece no longer needs contacts to find its spot.
void MG07_DraggeableItem::DisableCollision() {
  StopCatchingPresses();
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>())
    engine::World::Current().Destroy(*body, true);
  if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
    box->SetEnabled(false);
    box->size = {0, 0};
  }
}

// Dragging is shut off before the flight starts, so a Follow or Release still to come from the
// player's finger cannot pull the piece away. The win check waits for the landing, unlike a
// release, which asks at once. The tween is returned so that the caller can follow the flight.
engine::Tween MG07_DraggeableItem::MoveToRightPos(MG07_DropZone& dropZone) {
  if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  canDrag = false;
  held_ = false;
  StopCatchingPresses();
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>())
    engine::World::Current().Destroy(*body, true);
  Minigame::StartMove(gameObject());
  tempTween = engine::Tween::Move(gameObject(), dropZone.gameObject().position(), kHintSeconds)
                  .OnComplete([self = ref<MG07_DraggeableItem>()] {
                    if (MG07_DraggeableItem* p = self.get())
                      if (Minigame07* game = p->controller()) game->CheckWin();
                  });
  engine::Tween::Scale(gameObject(), 1.0f, kTiltSeconds);
  gameObject().SetRotation(dropZone.gameObject().rotation());
  return tempTween;
}

void MG07_DraggeableItem::Resize() {
  SizeRectToSprite(gameObject(), Where());
}

// Reads the rectangle as it stands, so call it after Resize when the picture has changed.
void MG07_DraggeableItem::ResetCollider() {
  FitBoxToRect(gameObject(), Where());
}

void MG07_DraggeableItem::SaveRightRotation() {
  // The angle of the spot about the view axis, in degrees: the tilt the piece turns to
  // when it is picked up, so that it already leans the way its spot does.
  // Spots of the same Type in another stage belong to other pieces.
  piecewise::MG07_Stage* stage = MG07_Stage.get();
  if (!stage && gameObject().parent()) stage = gameObject().parent()->GetComponentInParent<piecewise::MG07_Stage>();
  for (MG07_DropZone* spot : engine::World::Current().FindObjectsOfType<MG07_DropZone>()) {
    if (spot->Type != Type) continue;
    if (stage && spot->gameObject().parent() != &stage->gameObject()) continue;
    // The loop runs on, so the last matching spot decides; with no match the tilt keeps its
    // earlier value.
    rot = engine::NormalizeAngle180(spot->gameObject().rotation());
  }
}


}  // namespace piecewise
