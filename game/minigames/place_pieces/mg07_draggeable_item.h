#pragma once
// A piece of the piece-placing puzzle: a UI image with a box trigger collider and a
// kinematic body (so that it reports contacts with the spots). Pressed, it stops whatever
// it was doing, tilts to the angle of its spot and lifts; dragged, its centre follows the
// finger at its own depth; let go, it snaps into its own spot when it lies over it within
// DistanceCheck, else stays where it was let go (or glides back to where it started, with
// backToInitPos, when dropped below that). Placed, it is fixed for good.
//
// The press, drag and release are the piece's own pointer events, or an ObjectSelector's
// when the player touches beside the piece: both go through Lift, Follow and Release.

#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/minigames/place_pieces/mg07_drop_zone.h"
#include "game/minigames/place_pieces/mg07_stage.h"

namespace piecewise {

class MG07_DropZone;
class MG07_Stage;
class Minigame07;

class MG07_DraggeableItem : public engine::Component {
 public:
  static constexpr float kTiltSeconds = 0.1f;
  static constexpr float kSnapSeconds = 0.3f;
  static constexpr float kBackSeconds = 0.3f;
  static constexpr float kHintSeconds = 0.5f;
  static constexpr float kLiftScale = 1.06f;
  // The draw position a snapped piece takes among its parent's children.
  static constexpr int kPlacedSiblingIndex = 10;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("Type", &Self::Type)
        .Add("ZAxis", &Self::ZAxis)
        .Add("canDrag", &Self::canDrag)
        .Add("MG07_Stage", &Self::MG07_Stage)
        .Add("DistanceCheck", &Self::DistanceCheck)
        .Add("rot", &Self::rot)
        .Add("backToInitPos", &Self::backToInitPos);
  }

  void Start() override;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  // A piece let go of in the middle of a drag (the level closed) drops the hold.
  void OnDisable() override;

  // The three steps of a move, from the piece's own pointer events or a selector's. Lift
  // answers whether the piece took the press.
  bool Lift();
  void Follow(engine::Vec2 pointerWorld);
  void Release();
  bool held() const { return held_; }
  // Whether a press would be taken now: draggable and not being flown by a hint.
  bool CanTakePress() const;

  // The release rule: snap into CollidedItem when close enough and free, else stay or go
  // back to the start.
  void RebuildUI();
  // The own spot the piece overlaps now (the nearest of them), or none.
  MG07_DropZone* OwnSpotUnder() const;
  // No body, no collider, no size: the piece takes no part in contacts any more.
  void DisableCollision();
  // A hint: the piece flies to the spot and is placed for good; the controller checks the
  // win when it arrives.
  engine::Tween MoveToRightPos(MG07_DropZone& dropZone);

  // Level building: the rectangle takes the sprite's size (reference pixels), the box
  // collider the rectangle's; the tilt of the press is the angle of the piece's spot.
  void Resize();
  void ResetCollider();
  void SaveRightRotation();

  MG07_DropZone* collidedItem() const { return CollidedItem.get(); }
  engine::Vec2 initPosition() const { return initPos; }
  float pickUpTilt() const { return rot; }
  void SetPickUpTilt(float degrees) { rot = degrees; }
  void SetBackToInitPos(bool on) { backToInitPos = on; }
  bool returnsToStart() const { return backToInitPos; }
  std::string Where() const;
  Minigame07* controller() const;

  int Type = 1;
  float ZAxis = 0;
  bool canDrag = true;  // false once placed
  engine::Ref<piecewise::MG07_Stage> MG07_Stage;
  float DistanceCheck = 5.0f;

 protected:
  engine::Ref<MG07_DropZone> CollidedItem;

 private:
  bool IsOwnSpot(const engine::Collider2D& other, MG07_DropZone** spot) const;
  void Snap(MG07_DropZone& spot);
  void StopCatchingPresses();
  void Settle();

  engine::Tween tempTween;
  float rot = 0;
  engine::Vec2 initPos{};
  bool backToInitPos = false;
  bool held_ = false;
};

}  // namespace piecewise
