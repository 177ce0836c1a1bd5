#pragma once
// One item of the column-sorting puzzle: a UI picture with a box collider (and a kinematic
// body, so that it reports trigger contacts with the columns). Only the top item of a
// column may be dragged; on release it lands on top of the other column it lies over then
// (the nearest, over two), or glides back home when there is none or that one is full.

#include "engine/input/pointer_event_data.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

class MG04_DropZone;

class MG04_DraggeableItem : public engine::Component {
 public:
  static constexpr float kGlideSeconds = 0.3f;
  static constexpr const char* kDropZoneTag = "DropZone";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("type", &Self::type)
        .Add("ZAxis", &Self::ZAxis)
        .Add("DropZoneParent", &Self::DropZoneParent)
        .Add("DropZoneCollided", &Self::DropZoneCollided)
        .Add("canDrag", &Self::canDrag);
  }

  void Start() override;

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  // A held item goes back into its column.
  void OnDisable() override;

  // Lands the item on DropZoneCollided, or sends it home. A landing sounds PAPERDOWN, and
  // CORRECT as well when it completes the column.
  void RebuildUI();
  // The other column the item lies over now, the nearest if two; none over open space.
  MG04_DropZone* ColumnUnder() const;
  // Stops any glide under way and glides to the point.
  void MoveToRightPosition(engine::Vec3 rightPos);

  // Level building: the box collider takes the size of the item's rectangle.
  void ResetCollider();

  int type = 1;
  float ZAxis = 0;
  engine::Ref<MG04_DropZone> DropZoneParent;
  engine::Ref<MG04_DropZone> DropZoneCollided;
  bool canDrag = true;

 private:
  void Lift();
  void PutBack();
  bool lifted_ = false;
  bool dragging_ = false;  // the drag under way picked this item up
};

}  // namespace piecewise
