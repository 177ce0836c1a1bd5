#pragma once
// One piece of a picture in the joining puzzle: a UI image with a box collider (and a
// kinematic body, so that it reports trigger contacts with the other pieces), tagged
// "DropZone" so that the others recognise it. Every piece sits in a holder of its own; the
// holders of one picture share their origin when the picture is whole, and each piece is
// offset inside its holder by its place in the picture.
//
// Pieces joined together form a group: the holder that sits directly under the stage
// carries the others. A drag of any piece of a group moves that holder, keeping the point
// first pressed under the finger and the whole group inside the play area. At the release
// every piece of the group asks what it overlaps now; a piece of another group of the same
// picture whose number is one more or one less, with the two groups within the join radius
// of their shared origin, takes the dragged group: its holder becomes a child of that
// piece's holder and glides onto its origin.

#include "engine/input/pointer_event_data.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace piecewise {

class MG06_Stage;
class Minigame06;

class MG06_DraggeableItem : public engine::Component {
 public:
  static constexpr float kGlideSeconds = 0.3f;
  static constexpr const char* kDropZoneTag = "DropZone";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("Type", &Self::Type)
        .Add("Index", &Self::Index)
        .Add("ZAxis", &Self::ZAxis)
        .Add("canDrag", &Self::canDrag)
        .Add("MG06_Stage", &Self::MG06_Stage)
        .Add("DistanceCheck", &Self::DistanceCheck)
        .Add("TouchMargin", &Self::TouchMargin);
  }

  void Start() override;

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  // A group let go of in the middle of a drag stays where it is.
  void OnDisable() override;

  // The join rule, for the group of this piece as it lies now. True when it joined.
  bool RebuildUI();
  // Level building: the box collider takes the size of the piece's rectangle, grown by
  // TouchMargin on every side so that pieces laid edge to edge overlap.
  void ResetCollider();
  // Does nothing: pieces keep their colliders until the level is won.
  void DisableCollision() {}

  // The holder the piece sits in, and the holder that carries its whole group (the one
  // directly under the stage). None when the piece is not laid out in a holder.
  engine::GameObject* holder() const;
  engine::GameObject* groupHolder() const;
  // Whether the two pieces travel together.
  bool SameGroup(const MG06_DraggeableItem& other) const;
  // Every piece that travels with this one, itself included.
  std::vector<MG06_DraggeableItem*> GroupPieces() const;
  // The group's world rectangle once every glide inside it has ended, with its carrying
  // holder at `at`.
  engine::Rect SettledBounds(engine::Vec2 at) const;
  // The group's world rectangle as drawn now.
  engine::Rect DrawnBounds() const;
  MG06_DraggeableItem* collidedItem() const { return CollidedItem.get(); }
  bool dragging() const { return dragging_; }

  // Puts the group's holder on top of the others, and the stage on top of the stages.
  void Lift();

  int Type = 1;
  int Index = 1;
  bool canDrag = true;  // false once the piece has been joined onto another
  engine::Ref<piecewise::MG06_Stage> MG06_Stage;
  float DistanceCheck = 30.0f;
  float TouchMargin = 0.0f;

 protected:
  engine::Ref<MG06_DraggeableItem> CollidedItem;
  engine::Ref<engine::GameObject> parent;

 private:
  friend class Minigame06;
  std::string Where() const;
  Minigame06* controller() const;
  // Joins this piece's group onto `target`'s holder, gliding it there.
  engine::Tween JoinOnto(MG06_DraggeableItem& target);
  void ClampInto(engine::Vec3& holderAt) const;

  float ZAxis = 0;
  engine::Tween tempTween;
  bool dragging_ = false;
  engine::Vec2 grabOffset_{};  // carrying holder minus pointer, taken at the press
};

}  // namespace piecewise
