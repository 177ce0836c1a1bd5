/*
 * Turns sideways finger movement into a texture offset and locks the cover once it is released
 * near a right offset. The picture's uvRect.x is the live offset; x keeps the last one set by the
 * finger or by a finished scroll, and a release is judged by x. A release close enough sets
 * movePos and calls MoveToRightPos, whose tween ends in CheckWin, which marks the cover done and
 * then asks the controller to test the level. A hint joins the same path at MoveToRightPos, after
 * setting movePos itself.
 */
#include "game/minigames/scroll_texture/cover_drag2.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/minigames/scroll_texture/minigame03_2.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(CoverDrag2)

std::string CoverDrag2::Where() const {
  return "CoverDrag2 on " + engine::World::PathOf(gameObject());
}

void CoverDrag2::Awake() {
  // The level starts where its designer put it, not where a stored x says.
  x = static_cast<float>(startX);
  if (engine::RawImage* picture = coverSprite.get()) picture->uvRect.x = static_cast<float>(startX);
  movePos = rightPos;
  isDone = false;
}

void CoverDrag2::Start() {
  if (!coverSprite && !warnedNoPicture_) {
    engine::Log::Warning(Where() + ": no coverSprite; the cover cannot scroll");
    warnedNoPicture_ = true;
  }
  controller_ = engine::Ref<Minigame03_2>(engine::World::Current().FindObjectOfType<Minigame03_2>());
  if (!controller_)
    engine::Log::Warning(Where() + ": no Minigame03_2 in the level; the cover never wins it");
}

double CoverDrag2::U() const {
  const engine::RawImage* picture = coverSprite.get();
  // Without a picture the stored x stands in, so callers still get a usable number.
  return picture ? picture->uvRect.x : x;
}

void CoverDrag2::SetU(double u) {
  engine::RawImage* picture = coverSprite.get();
  if (!picture) {
    if (!warnedNoPicture_)
      engine::Log::Warning(Where() + ": no coverSprite; the cover cannot scroll");
    // Start shares this flag, so a cover without a picture is reported once, not on each drag
    // event.
    warnedNoPicture_ = true;
    return;
  }
  picture->uvRect.x = static_cast<float>(u);
  picture->uvRect.y = 0;
}

double CoverDrag2::NearestRightOffset(double u) const {
  // With rightPos 0.25 and u = 2.9 the base is 2.25, which is 0.65 away; of its neighbours 1.25
  // and 3.25 the latter is only 0.35 away and wins. On a tie the base stays.
  const double base = std::floor(u) + rightPos;
  double best = base;
  for (double candidate : {base - 1, base + 1})
    if (std::abs(candidate - u) < std::abs(best - u)) best = candidate;
  return best;
}

bool CoverDrag2::WithinSnap(double u) const {
  // With rightPos 0.25 and distCheck 0.05, a release at 3.21 snaps to 3.25, and one at 3.19 does
  // not.
  return std::abs(NearestRightOffset(u) - u) < distCheck;
}

void CoverDrag2::OnPointerDown() {
  // A cover that a hint is scrolling into place is the hint's until it arrives.
  if (Minigame03_2* controller = controller_.get();
      controller && controller->IsHintMoving(gameObject()))
    return;
  std::optional<float> a = GetMousePosX();
  // Returning before held_ is set makes the drag and release that follow do nothing either.
  if (!a) return;
  // The finger catches the cover where it is: a snap still scrolling stops here and will
  // not mark the cover done under the finger.
  Minigame::StartMove(gameObject());
  // The lock blink is also a tween on this object, and one cut short would leave the band tinted.
  if (engine::RawImage* picture = coverSprite.get()) picture->color = {1, 1, 1, 1};
  held_ = true;
  lastPosX = *a;
  // Read from the picture because an interrupted snap moves the texture without updating x; a
  // release without a drag would otherwise be judged by an old offset.
  x = static_cast<float>(U());
  isDone = false;
}

void CoverDrag2::OnPointerDrag() {
  if (!held_) return;
  std::optional<float> a = GetMousePosX();
  if (!a) return;
  // The offset falls as the finger moves right, which carries the picture right with it: at speed
  // 0.1, two world units to the right lower u by 0.2.
  const double u = U() - static_cast<double>(*a - lastPosX) * dragCoverSpeed;
  SetU(u);
  x = static_cast<float>(u);
  // Compared before lastPosX is overwritten, so that a drag event without sideways movement does
  // not count as a scroll.
  if (*a != lastPosX)
    if (Minigame03_2* controller = controller_.get()) controller->PlayerScrolled();
  lastPosX = *a;
  isDone = false;
}

void CoverDrag2::OnPointerUp() {
  if (!held_) return;
  held_ = false;
  if (!WithinSnap(x)) return;
  movePos = static_cast<float>(NearestRightOffset(x));
  MoveToRightPos();
}

// The caller sets movePos first; it is the scroll's target and the offset CheckWin settles on.
engine::Tween CoverDrag2::MoveToRightPos() {
  Minigame::StartMove(gameObject());
  if (!coverSprite) {
    SetU(movePos);  // says once that there is no picture
    return {};
  }
  // Both callbacks hold a Ref and test it, so a scroll that outlives the cover touches nothing.
  scroll_ = engine::Tween::Value<float>(
                [self = ref<CoverDrag2>()] {
                  const CoverDrag2* c = self.get();
                  return c ? static_cast<float>(c->U()) : 0.0f;
                },
                [self = ref<CoverDrag2>()](const float& u) {
                  if (CoverDrag2* c = self.get()) c->SetU(u);
                },
                movePos, moveToRightSpeed)
                .SetTarget(gameObject())
                .OnComplete([self = ref<CoverDrag2>()] {
                  if (CoverDrag2* c = self.get()) c->CheckWin();
                });
  return scroll_;
}

void CoverDrag2::CheckWin() {
  SetU(movePos);
  x = movePos;
  isDone = true;
  // The band blinks as it locks in, so the player sees it counts.
  if (coverSprite)
    engine::Tween::Value<engine::Color>(
        kLockBlink, engine::Color{1, 1, 1, 1}, kLockBlinkSeconds,
        [self = ref<CoverDrag2>()](const engine::Color& c) {
          if (CoverDrag2* cover = self.get())
            if (engine::RawImage* p = cover->coverSprite.get()) p->color = c;
        })
        .SetTarget(gameObject());
  // Comes after isDone is set, because the controller reads the flag of its covers, this one
  // included.
  if (Minigame03_2* controller = controller_.get()) controller->CheckWin();
}

std::optional<float> CoverDrag2::GetMousePosX() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    if (!warnedNoCamera_)
      engine::Log::Warning(Where() + ": no camera to place the pointer in the world; the cover "
                           "stays put");
    warnedNoCamera_ = true;
    return std::nullopt;
  }
  const engine::Vec2 screen = engine::Input::mousePosition();
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).x;
}

void CoverDrag2::SaveRightPos() {
  const double u = U();
  // Only the fraction is kept, as NearestRightOffset adds the whole copies back: u = 2.25 records
  // 0.25.
  rightPos = static_cast<float>(u - std::trunc(u));
  movePos = rightPos;
}

}  // namespace piecewise
