#pragma once
// One item of the pair-sorting puzzle: a picture (sprite renderer) with a 2D collider that
// takes the pointer, and a kinematic body so that it reports trigger contacts with the
// zones. The finger carries it by its centre; let go over another zone with a free slot it
// flies into that zone's first free slot, anywhere else it flies back to its own.

#include "engine/math.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace piecewise {

class MG09_Dropzone;
class Minigame09;

class MG09_DragableItem : public engine::Component {
 public:
  // While held the item is drawn above the others, a little larger.
  static constexpr int kRestingOrder = 2;
  static constexpr int kHeldOrder = 6;
  static constexpr float kHeldScale = 1.06f;
  static constexpr float kSettleSeconds = 0.2f;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("moveSpeed", &Self::moveSpeed)
        .Add("type", &Self::type)
        .Add("collidedObject", &Self::collidedObject)
        .Add("dropzoneParent", &Self::dropzoneParent)
        .Add("mg09", &Self::mg09)
        .Add("rightPos", &Self::rightPos);
  }

  void Awake() override;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  // An item let go of in the middle of a drag goes back to its slot.
  void OnDisable() override;

  // Stops the item's running tweens, then flies it to its slot point over moveSpeed
  // seconds, above the other cards and shrinking back from its lift; when it arrives it
  // lands and the win check runs.
  engine::Tween MoveToParent();
  // The flight has ended: the card rests among the others again.
  void Landed();
  // The release: into the zone it lies over now if that zone has room, else back home.
  void Release();
  // The zone whose trigger the item overlaps now, the one nearest its centre; none over
  // open space. `touchedOther` tells whether it overlaps a trigger that is no zone.
  MG09_Dropzone* ZoneUnder(bool* touchedOther = nullptr) const;

  Minigame09* controller();
  bool held() const { return held_; }

  float moveSpeed = 1.0f;
  int type = 0;
  engine::Vec2 rightPos{};
  engine::Ref<MG09_Dropzone> dropzoneParent;

 private:
  std::string Where() const;
  void Lift(bool up);

  engine::Ref<engine::Collider2D> collidedObject;
  engine::Ref<Minigame09> mg09;
  bool held_ = false;
};

}  // namespace piecewise
