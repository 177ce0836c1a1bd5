/*
 * Carries one card under the finger and decides on release where it flies. A press lifts the card,
 * a drag step brings its centre to the pointer within the play area, and the release looks for a
 * zone with room, hands the card to the controller to move there, and then flies it to rightPos.
 * Flights home and to a new zone share MoveToParent, which runs the win check on landing. held_
 * ties the pointer calls together: without an accepted press, drag and release do nothing.
 */
#include "game/minigames/sort_pairs/mg09_dragable_item.h"

#include <algorithm>
#include <optional>

#include "engine/input/input.h"
#include "engine/input/pointer_in_world.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/minigames/contract/play_area_clamp.h"
#include "game/minigames/sort_pairs/mg09_dropzone.h"
#include "game/minigames/sort_pairs/minigame09.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG09_DragableItem)

std::string MG09_DragableItem::Where() const {
  return "MG09_DragableItem on " + engine::World::PathOf(gameObject());
}

void MG09_DragableItem::Awake() {
  mg09 = engine::World::Current().FindObjectOfType<Minigame09>();
}

Minigame09* MG09_DragableItem::controller() {
  // Searched again while empty, so a card that woke before the controller existed can still find
  // it.
  if (!mg09) mg09 = engine::World::Current().FindObjectOfType<Minigame09>();
  return mg09.get();
}

void MG09_DragableItem::Lift(bool up) {
  // In the hand and in flight the card passes over the others; it settles when it lands.
  if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>())
    picture->sortingOrder = up ? kHeldOrder : kRestingOrder;
  // Only lifting sets the scale. On the way down the tween in MoveToParent shrinks the card, and
  // OnDisable resets it directly.
  if (up) gameObject().SetLocalScale({kHeldScale, kHeldScale, 1});
}

void MG09_DragableItem::Landed() {
  Lift(false);
}

void MG09_DragableItem::OnPointerDown() {
  // Drops any hold left from an earlier press, so a press refused below cannot be dragged.
  held_ = false;
  Minigame09* game = controller();
  if (!game || game->won()) return;
  // An item a hint is flying is the hint's until it lands: the whole press is ignored.
  if (game->IsHintMoving(gameObject())) return;
  // Caught in flight, it stays in the hand instead of flying on.
  Minigame::StartMove(gameObject());
  held_ = true;
  Lift(true);
}

void MG09_DragableItem::OnPointerDrag() {
  if (!held_) return;
  if (Minigame09* game = controller(); game && game->IsHintMoving(gameObject())) {
    // A hint took the card in mid-drag. The hold ends without Release, so no flight home replaces
    // the hint's.
    held_ = false;
    return;
  }
  std::optional<engine::Vec2> pointer = engine::PointerInWorld();
  if (!pointer) return;
  Minigame::StartMove(gameObject());
  // No grab offset: the item's centre comes under the finger.
  const engine::Vec2 to = KeepInPlayArea(gameObject(), *pointer);
  gameObject().SetPosition({to.x, to.y, 0});
}

void MG09_DragableItem::OnPointerUp() {
  if (!held_) return;
  held_ = false;
  Release();
}

void MG09_DragableItem::OnDisable() {
  if (!held_) return;
  held_ = false;
  // This restores only the drawing order, so scale and position are set by hand below, at once and
  // without a tween.
  Lift(false);
  gameObject().SetLocalScale({1, 1, 1});
  gameObject().SetPosition({rightPos.x, rightPos.y, 0});
}

void MG09_DragableItem::OnTriggerEnter2D(engine::Collider2D& other) {
  collidedObject = &other;
}

void MG09_DragableItem::OnTriggerExit2D(engine::Collider2D& other) {
  // Contacts can overlap: after entering A, then B, leaving A must not wipe out B.
  if (collidedObject.get() == &other) collidedObject = nullptr;
}

MG09_Dropzone* MG09_DragableItem::ZoneUnder(bool* touchedOther) const {
  if (touchedOther) *touchedOther = false;
  const auto* own = gameObject().GetComponent<engine::Collider2D>();
  if (!own) return nullptr;
  MG09_Dropzone* nearest = nullptr;
  float best = 0;
  const engine::Vec2 at = gameObject().position().xy();
  for (engine::Collider2D* other : engine::Physics2D::OverlapsOf(*own)) {
    // Cards are skipped before the zone test, so one already lying in a slot is neither taken for
    // a zone nor reported through touchedOther.
    if (!other->enabled() || other->gameObject().GetComponent<MG09_DragableItem>()) continue;
    auto* zone = other->gameObject().GetComponent<MG09_Dropzone>();
    if (!zone) {
      if (touchedOther && other->isTrigger) *touchedOther = true;
      continue;
    }
    const float d = engine::Vec2::Distance(at, other->gameObject().position().xy());
    // Of two zones 1.2 and 0.8 away the second is chosen; at equal distance the one found first
    // stays.
    if (!nearest || d < best) {
      nearest = zone;
      best = d;
    }
  }
  return nearest;
}

void MG09_DragableItem::Release() {
  bool touchedOther = false;
  // What it lies over now, not a zone it brushed on the way.
  MG09_Dropzone* zone = ZoneUnder(&touchedOther);
  if (!zone && touchedOther) engine::Log::Info("Get dropzone fail");
  // A full zone changes nothing: rightPos still names the old slot, so the flight below goes home.
  if (zone && !zone->IsFullSlot()) {
    if (Minigame09* game = controller()) game->MoveInto(*this, *zone);
  }
  // Read after MoveInto, so that a change of zone made there is seen here. CheckPair only logs and
  // plays the sound; the win check waits for the landing.
  if (MG09_Dropzone* home = dropzoneParent.get()) {
    home->CheckPair();
  } else {
    engine::Log::Warning(Where() +
                         ": let go without a zone of its own; it flies back to where it rested");
  }
  MoveToParent();
}

engine::Tween MG09_DragableItem::MoveToParent() {
  Minigame::StartMove(gameObject());
  Lift(true);
  // The shrink never outlasts the flight: with a moveSpeed of 0.1 it takes 0.1 seconds, not 0.2.
  engine::Tween::Scale(gameObject(), 1.0f, std::min(kSettleSeconds, moveSpeed));
  return engine::Tween::Move(gameObject(), {rightPos.x, rightPos.y, 0}, moveSpeed)
      .OnComplete([self = ref<MG09_DragableItem>()] {
        if (MG09_DragableItem* item = self.get()) {
          item->Landed();
          if (Minigame09* game = item->controller()) game->CheckWin();
        }
      });
}

}  // namespace piecewise
