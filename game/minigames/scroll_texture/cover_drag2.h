#pragma once
// One cover of the scrolling-texture puzzle: a UI picture whose texture repeats sideways
// inside its own rectangle, with a 2D collider that takes the finger. Dragging scrolls the
// texture (its u offset) with the finger; let go close enough to a repetition of the right
// offset, the texture scrolls into place and the cover counts as done. A press on a done
// cover takes it loose again.
//
// A move starts by stopping the cover's scroll under way, so the scroll of an earlier
// release never ends (and never marks the cover done) under the player's finger; while a
// hint scrolls the cover it takes no input. The picture draws only inside its rectangle,
// so the cover needs no mask: the rectangle is the frame's window.
//
// Offsets are in texture widths: u = 1 is one whole copy of the picture further on.

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/raw_image.h"

namespace piecewise {

class Minigame03_2;

class CoverDrag2 : public engine::Component {
 public:
  // A band that locks into place blinks from this tint back to its own colours.
  static constexpr engine::Color kLockBlink{0.72f, 0.72f, 0.72f, 1};
  static constexpr float kLockBlinkSeconds = 0.35f;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("coverSprite", &Self::coverSprite)
        .Add("dragCoverSpeed", &Self::dragCoverSpeed)
        .Add("distCheck", &Self::distCheck)
        .Add("moveToRightSpeed", &Self::moveToRightSpeed)
        .Add("rightPos", &Self::rightPos)
        .Add("x", &Self::x)
        .Add("movePos", &Self::movePos)
        .Add("isDone", &Self::isDone)
        .Add("lastPosX", &Self::lastPosX)
        .Add("startX", &Self::startX);
  }

  // The texture starts at startX, whatever x the level stored.
  void Awake() override;
  void Start() override;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  // Scrolls the texture from where it is to movePos; done when the scroll ends. Answers
  // the scroll (none when the cover has no picture).
  engine::Tween MoveToRightPos();
  // The scroll's end: the cover is done and the controller checks for the win.
  void CheckWin();
  // The pointer's world x, through the main camera; none without a camera.
  std::optional<float> GetMousePosX();

  // The repetition of rightPos nearest to u (rightPos + a whole number).
  double NearestRightOffset(double u) const;
  // Whether a release at u would snap: the nearest repetition lies strictly closer than
  // distCheck.
  bool WithinSnap(double u) const;

  bool IsDone() const { return isDone; }
  // A scroll into place (a snap's or a hint's) is under way.
  bool IsScrolling() const { return scroll_.IsActive(); }
  // The texture offset now.
  double U() const;

  // Level building: with the picture scrolled to its right place, records rightPos as the
  // part of u after its whole number.
  void SaveRightPos();

  engine::Ref<engine::RawImage> coverSprite;
  float dragCoverSpeed = 0.1f;
  float distCheck = 0.05f;
  float moveToRightSpeed = 0.6f;
  float rightPos = 0;
  float x = 0;
  float movePos = 0;
  bool isDone = false;
  float lastPosX = 0;
  double startX = 0;

 private:
  void SetU(double u);
  std::string Where() const;

  engine::Ref<Minigame03_2> controller_;
  engine::Tween scroll_;
  bool held_ = false;  // the press under way took this cover
  bool warnedNoPicture_ = false;
  bool warnedNoCamera_ = false;
};

}  // namespace piecewise
