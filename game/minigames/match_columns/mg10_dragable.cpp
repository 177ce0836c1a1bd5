/*
 * Turns pointer events into dragging an item between zones. A press records the grip, drags move
 * the item within the play area, and release relinks it to a free zone or keeps its old one, then
 * flies it there. Links change at release and the win check follows on arrival. held_ gates drag,
 * release and disable, while a hint that takes the item ends the drag without touching its links.
 */
#include "game/minigames/match_columns/mg10_dragable.h"

#include "engine/input/input.h"
#include "engine/input/pointer_in_world.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/contract/play_area_clamp.h"
#include "game/minigames/match_columns/mg10_dropzone.h"
#include "game/minigames/match_columns/minigame10.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG10Dragable)

namespace {

void Play(SoundName sound) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayAudioClip(sound);
}

}  // namespace

std::string MG10Dragable::Where() const {
  return "MG10Dragable on " + engine::World::PathOf(gameObject());
}

void MG10Dragable::Awake() {
  mg10 = engine::World::Current().FindObjectOfType<Minigame10>();
  // Remembered before anything raises the item, because landing and disabling put this order back.
  if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>())
    restingOrder_ = renderer->sortingOrder;
}

bool MG10Dragable::TakenByHint() const {
  const Minigame10* controller = mg10.get();
  return controller && controller->IsHintMoving(gameObject());
}

void MG10Dragable::OnPointerDown() {
  Minigame10* controller = mg10.get();
  if (!controller || controller->won()) return;
  // An item a hint is moving is the hint's until it arrives.
  if (TakenByHint()) return;
  std::optional<engine::Vec2> pointer = PointerInWorld();
  if (!pointer) return;
  // Caught in flight: it stays in the hand instead of finishing the flight.
  Minigame::StartMove(gameObject());
  const engine::Vec3 at = gameObject().position();
  // Keeps the grabbed point under the pointer: pressed at x 2.3 on an item at x 2, the offset is
  // 0.3, and a pointer at 5.3 puts the item at 5 before clamping.
  offsetMouse = {pointer->x - at.x, pointer->y - at.y, 0};
  held_ = true;
  Lift(true);
  Play(SoundName::PAPERTOUCH);
}

void MG10Dragable::OnPointerDrag() {
  if (!held_) return;
  if (TakenByHint()) {
    // Letting go here makes the coming release return at its first test, so it cannot relink an
    // item the hint has already assigned.
    held_ = false;
    Lift(false);
    return;
  }
  std::optional<engine::Vec2> pointer = PointerInWorld();
  if (!pointer) return;
  const engine::Vec3 at = gameObject().position();
  const engine::Vec2 kept =
      KeepInPlayArea(gameObject(), {pointer->x - offsetMouse.x, pointer->y - offsetMouse.y});
  const engine::Vec3 to{kept.x, kept.y, at.z};
  // A still pointer, or one pushing against the edge of the play area, leaves the position
  // unchanged and so plays no movement sound.
  if (to.x == at.x && to.y == at.y) return;
  gameObject().SetPosition(to);
  Play(SoundName::PAPERMOVEMENT);
}

void MG10Dragable::OnPointerUp() {
  if (!held_) return;
  // Cleared before the flight starts: FlyTo picks the flying order, and its landing step restores
  // the resting order, only for an item that is not held.
  held_ = false;
  if (TakenByHint()) {
    Lift(false);
    return;
  }
  Play(SoundName::PAPERDOWN);
  // Where it lands is what it lies over now, not a zone it brushed on the way.
  MG10Dropzone* zone = ZoneUnder();
  MG10Dropzone* home = parent.get();
  if (zone && zone != home && zone->IsFree()) {
    // The old zone must be released here, since SetChild writes only the new zone and the item's
    // parent. Otherwise the old zone would still count as occupied.
    if (home) home->childrent = nullptr;
    zone->SetChild(this);
  }
  collidedObject = nullptr;
  // The flight stops every tween of the item, so it settles back to its size after.
  MoveToParent();
  Lift(false);
}

void MG10Dragable::OnDisable() {
  if (!held_) return;
  held_ = false;
  Lift(false);
  // Lift(false) leaves the flying order, which normally lasts until landing. No flight follows
  // here, so the resting order is set directly, after Lift.
  if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>())
    renderer->sortingOrder = restingOrder_;
  if (MG10Dropzone* home = parent.get()) {
    const engine::Vec3 at = home->gameObject().position();
    gameObject().SetPosition(at);
  }
}

MG10Dropzone* MG10Dragable::ZoneUnder() const {
  const auto* own = gameObject().GetComponent<engine::Collider2D>();
  if (!own) return nullptr;
  MG10Dropzone* nearest = nullptr;
  float best = 0;
  const engine::Vec2 at = gameObject().position().xy();
  for (engine::Collider2D* other : engine::Physics2D::OverlapsOf(*own)) {
    MG10Dropzone* zone = other->gameObject().GetComponent<MG10Dropzone>();
    if (!zone) continue;
    const float d = engine::Vec2::Distance(zone->gameObject().position().xy(), at);
    // The first zone is taken whatever its distance, so the initial 0 in best is never compared.
    // On a tie the earlier zone stays.
    if (!nearest || d < best) {
      nearest = zone;
      best = d;
    }
  }
  return nearest;
}

engine::Tween MG10Dragable::MoveToParent() {
  Minigame::StartMove(gameObject());
  MG10Dropzone* home = parent.get();
  if (!home) {
    engine::Log::Warning(Where() + ": belongs to no zone; it stays where it was let go");
    return {};
  }
  // Captures a reference instead of a pointer, so an arrival after the controller is gone skips
  // the check.
  return FlyTo(home->gameObject().position(), kFlightSeconds, [controller = mg10] {
    if (Minigame10* c = controller.get()) c->CheckWin();
  });
}

engine::Tween MG10Dragable::FlyTo(engine::Vec3 to, float seconds, std::function<void()> arrived) {
  Minigame::StartMove(gameObject());
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (renderer && !held_) renderer->sortingOrder = kFlyingSortingOrder;
  return engine::Tween::Move(gameObject(), to, seconds)
      .OnComplete([self = ref<MG10Dragable>(), arrived = std::move(arrived)] {
        // An item picked up again keeps its held order; only one at rest drops back to its own.
        // The arrived callback runs either way.
        if (MG10Dragable* item = self.get(); item && !item->held_)
          if (auto* r = item->gameObject().GetComponent<engine::SpriteRenderer>())
            r->sortingOrder = item->restingOrder_;
        if (arrived) arrived();
      });
}

void MG10Dragable::SetDropzoneParent(MG10Dropzone* dropzone) {
  // A null dropzone clears the link and leaves the item where it stands.
  parent = dropzone;
  if (dropzone) gameObject().SetPosition(dropzone->gameObject().position());
}

void MG10Dragable::OnTriggerEnter2D(engine::Collider2D& other) {
  collidedObject = &other;
}

void MG10Dragable::OnTriggerExit2D(engine::Collider2D& other) {
  // Contacts can overlap: after entering A and then B, leaving A must not erase B.
  if (collidedObject.get() == &other) collidedObject = nullptr;
}

void MG10Dragable::Lift(bool up) {
  // Put down, it keeps passing over the others until its flight ends.
  if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>())
    renderer->sortingOrder = up ? kHeldSortingOrder : kFlyingSortingOrder;
  engine::Tween::Scale(gameObject(), up ? kHeldScale : 1.0f, kLiftSeconds);
}

std::optional<engine::Vec2> MG10Dragable::PointerInWorld() {
  std::optional<engine::Vec2> pointer = engine::PointerInWorld();
  if (!pointer) {
    if (!warnedNoCamera_)
      engine::Log::Warning(Where() +
                           ": no camera to place the pointer in the world; the item stays put");
    // Drags ask for the pointer repeatedly, so the missing camera is reported once per item.
    warnedNoCamera_ = true;
    return std::nullopt;
  }
  return pointer;
}

}  // namespace piecewise
