/*
 * Turns a part by dragging the pointer around it and finishes the turn once the part is near
 * upright. A press records the part's screen centre and the angle between part and pointer, each
 * drag blends the rotation toward the pointer's angle plus that offset, and the release either
 * completes the part or only settles its scale. held_ ties the three together: drag and release do
 * nothing unless the press was accepted. Releases and hints both finish through
 * RotationToRightPos, whose tween ends in Settled, where the controller tests for the win.
 */
#include "game/minigames/turn_upright/mg05_rotate_item.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/turn_upright/minigame05.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG05_RotateItem)

namespace {

void Play(SoundName sound) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayAudioClip(sound);
}

// Uses %g so that messages read 10 where std::to_string would give 10.000000.
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

}  // namespace

std::string MG05_RotateItem::Where() const {
  return "MG05_RotateItem on " + engine::World::PathOf(gameObject());
}

void MG05_RotateItem::Awake() {
  Minigame05 = engine::World::Current().FindObjectOfType<piecewise::Minigame05>();
}

void MG05_RotateItem::Start() {
  // A second try, for a controller that Awake did not find.
  if (!Minigame05) Minigame05 = engine::World::Current().FindObjectOfType<piecewise::Minigame05>();
  if (!Minigame05)
    engine::Log::Warning(Where() + ": no Minigame05 in the level; the part turns but never wins it");
  myCam = engine::Camera::main();
  if (!myCam)
    engine::Log::Warning(Where() + ": no main camera; the part cannot follow the pointer");
  if (!(fric > 0))
    engine::Log::Warning(Where() + ": fric is " + Number(fric) +
                         " (per second); the part never follows the pointer");
  // The release tests only the angle and not whether the part was dragged, so a part starting at
  // 20 degrees would complete on a mere tap.
  if (!isComplete && std::fabs(UprightOffset()) < kUprightDegrees)
    engine::Log::Warning(Where() + ": it starts " + Number(UprightOffset()) +
                         " degrees from upright, within " +
                         std::to_string(static_cast<int>(kUprightDegrees)) +
                         "; a single tap completes it");
}

// The sign folds the far side of the circle back toward zero: a rotation of 350 reads as -10, so
// both sides of upright meet the same limit.
float MG05_RotateItem::UprightOffset() const {
  return engine::NormalizeAngle180(gameObject().rotation());
}

float MG05_RotateItem::PointerAngle() const {
  const engine::Vec2 pointer = engine::Input::mousePosition();
  return engine::Atan2Degrees(pointer.y - screenPos.y, pointer.x - screenPos.x);
}

void MG05_RotateItem::OnPointerDown() {
  // Cleared first, so that a press refused below leaves the drags and the release that follow it
  // without effect.
  held_ = false;
  // A part that a hint is turning upright is the hint's until it is there.
  if (piecewise::Minigame05* controller = Minigame05.get();
      controller && controller->IsHintMoving(gameObject()))
    return;
  engine::Camera* camera = myCam.get();
  if (!camera) return;
  held_ = true;
  screenPos = camera->WorldToScreenPoint(gameObject().position());
  // Keeps the part from jumping to the pointer when grabbed. A part at 40 pressed with the pointer
  // at 100 gets the offset -60; when the pointer reaches 130 the target is 70, the same 30 degrees
  // further on.
  angleOffset = gameObject().rotation() - PointerAngle();
  engine::Tween::Scale(gameObject(), kLiftScale, kLiftSeconds);
}

void MG05_RotateItem::OnPointerDrag() {
  if (!held_ || isComplete) return;
  const float target = PointerAngle() + angleOffset;
  // The share of the remaining angle covered in this frame. With fric at 10, a frame of 0.02 s
  // covers a fifth of it, and a frame of 0.1 s or longer goes all the way without overshooting.
  const float t = std::min(engine::Time::deltaTime() * fric, 1.0f);
  const float before = gameObject().rotation();
  const float after = BlendRotation(before, target, t);
  // A pointer held still once the part has caught up makes no sound and does not count as turning
  // the part.
  if (after == before) return;
  gameObject().SetRotation(after);
  Play(SoundName::PAPERMOVEMENT);
  if (piecewise::Minigame05* controller = Minigame05.get()) controller->PartTurned();
}

void MG05_RotateItem::OnPointerUp() {
  if (!held_) return;
  held_ = false;
  // A part that is already complete can still be pressed and lifted, and it comes through here
  // again to be settled; the controller's isWin keeps its win steps from running twice.
  if (std::fabs(UprightOffset()) < kUprightDegrees)
    RotationToRightPos();  // which also settles it flat
  else
    engine::Tween::Scale(gameObject(), 1.0f, kLiftSeconds);
}

engine::Tween MG05_RotateItem::RotationToRightPos() {
  engine::GameObject& part = gameObject();
  // Set before the turn begins, so drags stop at once, even when a hint takes a part the player is
  // holding. It also means that another part's check can win the level while this one is still
  // turning.
  isComplete = true;
  // A turn still under way (an earlier release on this part) would carry on beside this one.
  Minigame::StartMove(part);
  uprightTurn_ = engine::Tween::RotateZ(part, 0, kUprightSeconds).OnComplete([self = ref<MG05_RotateItem>()] {
    if (MG05_RotateItem* p = self.get()) p->Settled();
  });
  // Stopping every tween of the part also stopped a lift or a settle under way.
  if (!held_ && part.localScale().x != 1.0f) engine::Tween::Scale(part, 1.0f, kLiftSeconds);
  return uprightTurn_;
}

void MG05_RotateItem::Settled() {
  if (piecewise::Minigame05* controller = Minigame05.get()) controller->CheckWin();
  Play(SoundName::CORRECT);
}

// Blends by half angles so that the wrap at 360 needs no case of its own.
float MG05_RotateItem::BlendRotation(float from, float to, float t) {
  t = engine::Clamp01(t);
  // The rotations about z as unit quaternions (cos, sin of the half angle); the blend takes
  // the nearer of the two quaternions of `to`, so it turns the short way.
  const float a = from * 0.5f * engine::kDegToRad;
  const float b = to * 0.5f * engine::kDegToRad;
  float bw = std::cos(b), bz = std::sin(b);
  const float aw = std::cos(a), az = std::sin(a);
  // From 350 to 10 the half angles are 175 and 5, whose dot product is cos 170, below zero.
  // Flipping the second one makes the turn go 20 degrees through upright and not 340 back.
  if (aw * bw + az * bz < 0) {
    bw = -bw;
    bz = -bz;
  }
  const float w = aw + (bw - aw) * t;
  const float z = az + (bz - az) * t;
  if (w == 0 && z == 0) return from;  // exactly opposite halves: no way is shorter
  if (t >= 1) return engine::NormalizeAngle180(to);
  // The arc tangent gives the half angle, hence the doubling. It depends only on the ratio of z to
  // w, so the blended pair needs no scaling to unit length first.
  return 2.0f * engine::Atan2Degrees(z, w);
}

bool MG05_RotateItem::ResizeCol() {
  engine::GameObject* image = gameObject().FindChild(kImageChild);
  engine::SpriteRenderer* renderer = image ? image->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!renderer || !renderer->sprite) {
    engine::Log::Error(Where() + ": no child \"" + kImageChild +
                       "\" with a sprite; the collider keeps its size");
    return false;
  }
  auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!box) box = gameObject().AddComponent<engine::BoxCollider2D>();
  // The size is that of the sprite itself; the child's scale and position do not enter into it.
  box->size = renderer->sprite.worldSize();
  return true;
}

}  // namespace piecewise
