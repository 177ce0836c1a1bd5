/*
 * Carries a paper piece from press to landing. The press stores the offset to the pointer and sets
 * held_, which drag and release require; dragging applies that offset and then two limits. A
 * release near InitPos starts the glide in DoAnimSnap, and its end, in Arrived, asks the
 * controller for the win check. isDone is set when the glide starts and cleared by the next press,
 * so a piece caught on its way no longer counts as placed.
 */
#include "game/minigames/torn_paper/drageable_object_01.h"

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/contract/play_area_clamp.h"
#include "game/minigames/torn_paper/minigame01.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(DrageableObject_01)

namespace {

void Play(SoundName sound) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayAudioClip(sound);
}

}  // namespace

void DrageableObject_01::Start() {
  Minigame01 = engine::World::Current().FindObjectOfType<piecewise::Minigame01>();
  if (!Minigame01)
    engine::Log::Warning("DrageableObject_01 on " + engine::World::PathOf(gameObject()) +
                         ": no Minigame01 in the level; the piece is dragged without a drag "
                         "area and never wins the level");
}

void DrageableObject_01::OnPointerDown() {
  if (!canDrag) return;
  // A piece that a hint is gliding home is the hint's until it arrives.
  if (piecewise::Minigame01* controller = Minigame01.get();
      controller && controller->IsHintMoving(gameObject()))
    return;
  // Asked before any state changes: without a camera held_ is not set, so this press starts no
  // drag.
  std::optional<engine::Vec2> pointer = PointerInWorld();
  if (!pointer) return;
  held_ = true;
  // Keeps the grabbed point under the pointer: a press at (3, 2) on a piece at (2.5, 1) stores
  // (0.5, 1), and moving the pointer to (4, 2) puts the piece at (3.5, 1), before the limits.
  dif = *pointer - gameObject().position().xy();
  Trigger(kPickUpTrigger);
  isDone = false;
  Play(SoundName::PAPERTOUCH);
  // A piece caught while it glides home stays in the hand instead of finishing the glide.
  Minigame::StartMove(gameObject());
  // The upper bound is exclusive, hence the added one.
  const int tilt = engine::Random::Range(-kMaxTilt, kMaxTilt + 1);
  engine::Tween::RotateZ(gameObject(), static_cast<float>(tilt), kTiltSeconds);
}

void DrageableObject_01::OnPointerDrag() {
  if (!canDrag || !held_) return;
  std::optional<engine::Vec2> pointer = PointerInWorld();
  if (!pointer) return;
  engine::Vec2 to = *pointer - dif;
  if (piecewise::Minigame01* controller = Minigame01.get()) to = controller->ClampToDragArea(to);
  // Applied after the level's drag area, so the play area has the last word where the two differ.
  to = KeepInPlayArea(gameObject(), to);
  gameObject().SetPosition({to.x, to.y, 0});
  Play(SoundName::PAPERMOVEMENT);
}

void DrageableObject_01::OnPointerUp() {
  if (!canDrag || !held_) return;
  held_ = false;
  if (WithinSnapRadius()) DoAnimSnap();
  Trigger(kPutDownTrigger);
  Play(SoundName::PAPERDOWN);
}

// Compares squares, which needs no square root. With a radius of 7, an offset of (3, 6) gives 45,
// below 49, and snaps; a distance of exactly 7 does not, and a radius of 0 never does. Depth
// counts too: dragging sets z to 0, so a nonzero InitPos.z adds to the distance.
bool DrageableObject_01::WithinSnapRadius() const {
  const engine::Vec3 d = gameObject().position() - InitPos;
  const double squared = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                         static_cast<double>(d.z) * d.z;
  // Widened to 64 bits so that squaring a large radius cannot overflow an int.
  const std::int64_t radius = distanceCheck;
  return squared < static_cast<double>(radius * radius);
}

engine::Tween DrageableObject_01::DoAnimSnap() {
  engine::GameObject& piece = gameObject();
  // Stops a tilt that is still turning; the put-down animation belongs to the animator.
  Minigame::StartMove(piece);
  isDone = true;
  // This is the tween handed back to the caller, so a hint can follow it; the turn below is
  // shorter, 0.1 against 0.3 seconds, and is not part of it.
  engine::Tween glide = engine::Tween::Move(piece, InitPos, kSnapMoveSeconds)
      .OnComplete([self = ref<DrageableObject_01>()] {
        if (DrageableObject_01* p = self.get()) p->Arrived();
      });
  engine::Tween::RotateZ(piece, InitRotation, kSnapTurnSeconds);
  return glide;
}

// Runs when the glide ends, so a piece still on its way does not itself trigger the win check.
void DrageableObject_01::Arrived() {
  Play(SoundName::CORRECT);
  if (piecewise::Minigame01* controller = Minigame01.get()) controller->CheckWin();
}

// Restores the pose only; isDone is left for OnReset to clear.
void DrageableObject_01::DoReset() {
  gameObject().SetPosition(InitPos);
  gameObject().SetRotation(InitRotation);
}

void DrageableObject_01::OnReset() {
  isDone = false;
}

void DrageableObject_01::SaveStartStat() {
  InitPos = gameObject().position();
  InitRotation = gameObject().rotation();
}

std::optional<engine::Vec2> DrageableObject_01::PointerInWorld() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    if (!warnedNoCamera_)
      engine::Log::Warning("DrageableObject_01 on " + engine::World::PathOf(gameObject()) +
                           ": no camera to place the pointer in the world; the piece stays put");
    // Limits the warning to one per piece, since a drag may ask for the pointer many times.
    warnedNoCamera_ = true;
    return std::nullopt;
  }
  const engine::Vec2 screen = engine::Input::mousePosition();
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

void DrageableObject_01::Trigger(const char* name) const {
  if (engine::Animator* animator = animTouch.get()) animator->SetTrigger(name);
}

}  // namespace piecewise
