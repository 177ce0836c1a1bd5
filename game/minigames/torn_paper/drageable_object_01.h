#pragma once
// One torn paper piece. The player presses it (it lifts and tilts a little), drags it
// inside the level's drag area, and lets go: released close enough to its right place it
// glides home and takes its right rotation, and the controller checks for the win.
//
// The right pose (InitPos, InitRotation) is recorded while the level is built, with the
// piece lying in its solved place. InitRotation is the turn about z in degrees.

#include <optional>

#include "engine/animation/animator.h"
#include "engine/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

class Minigame01;

class DrageableObject_01 : public engine::Component {
 public:
  static constexpr float kTiltSeconds = 0.3f;
  static constexpr float kSnapMoveSeconds = 0.3f;
  static constexpr float kSnapTurnSeconds = 0.1f;
  // A picked-up piece tilts to a whole angle from -kMaxTilt to kMaxTilt degrees, both
  // included, so that it leans either way equally often.
  static constexpr int kMaxTilt = 10;
  static constexpr const char* kPickUpTrigger = "Drag";
  static constexpr const char* kPutDownTrigger = "UnDrag";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("dif", &Self::dif)
        .Add("InitPos", &Self::InitPos)
        .Add("InitRotation", &Self::InitRotation)
        .Add("animTouch", &Self::animTouch)
        .Add("sprRenderer", &Self::sprRenderer)
        .Add("distanceCheck", &Self::distanceCheck)
        .Add("canDrag", &Self::canDrag)
        .Add("isDone", &Self::isDone);
  }

  // Finds the level's controller.
  void Start() override;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  // Glides the piece into its right pose; it counts as placed from the start of the glide.
  // Glides the piece to its right place and turns it upright; answers the glide.
  engine::Tween DoAnimSnap();
  // Level-building helpers: put the piece in its right pose at once, forget that it is
  // placed, and record where it lies now as its right pose.
  void DoReset();
  void OnReset();
  void SaveStartStat();

  // Offset from the piece to the pointer, taken at the press.
  engine::Vec2 dif{};
  engine::Vec3 InitPos{};
  float InitRotation = 0;
  engine::Ref<engine::Animator> animTouch;
  engine::Ref<engine::SpriteRenderer> sprRenderer;
  // Snap radius in world units.
  int distanceCheck = 7;
  bool canDrag = true;
  // Placed: resting in its right place or gliding there.
  bool isDone = false;
  engine::Ref<piecewise::Minigame01> Minigame01;

 private:
  std::optional<engine::Vec2> PointerInWorld();
  bool WithinSnapRadius() const;
  void Trigger(const char* name) const;
  void Arrived();

  bool warnedNoCamera_ = false;
  bool held_ = false;  // the press under way picked this piece up
};

}  // namespace piecewise
